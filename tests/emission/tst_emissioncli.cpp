#include "CliRunner.h"
#include "PdfWords.h"
#include "TestFolder.h"
#include "carddata/CardNumbers.h"
#include "emission/designer/DesignerLayoutFile.h"

#include <QtTest>

namespace {

constexpr qreal kTolerancePixels = 0.2 * 96 / 25.4;

// How many times the word prints with its left edge (or, for one letter, its middle) at that place
// of the page, report pixels; at least `times`.
bool near(const QList<PdfWord> &words, const QString &text, QPointF at, int times)
{
    int found = 0;
    for (const PdfWord &word : words) {
        const qreal x = text.size() == 1 ? word.box.center().x() : word.box.left();
        if (word.text == text && qAbs(x - at.x()) <= kTolerancePixels &&
            qAbs(word.box.top() - at.y()) <= kTolerancePixels)
            ++found;
    }
    return found >= times;
}

} // namespace

// quinara-cli emitir run as a print shop would, over the built-in faces of a fresh working folder.
class TestEmissionCli : public QObject
{
    Q_OBJECT

private slots:
    // Thirteen cards of the twelve-per-page sheet: two pages, card 13 alone on the second.
    void writesTheSheetsToAPdf()
    {
        TestFolder home;
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run = runCli(home.path(), {"emitir", "12", "1", "13", "--pdf", pdf});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString("Emissão de 13 cartela(s) em 2 página(s) gravada em %1\n").arg(pdf));
        QStringList second;
        for (const PdfWord &word : pdfWords(pdf, 2))
            second << word.text;
        // The number and its check digit print side by side, and read as one word.
        const QString card13 = "000013-" + QString(checkDigit(qint64(13)));
        QVERIFY2(second.contains(card13), qPrintable(second.join(' ')));
        QCOMPARE(second.filter("-").size(), 1);
        QVERIFY(!QFile::exists(home.filePath("Cartelas.cds")));
    }

    // A designer's model prints with the layout its designer stored, which the tool only reads.
    void designerModelsPrintWithTheStoredLayout()
    {
        TestFolder home;
        DesignerLayout layout(*designerForModel(9));
        layout.setPosition("BQuadro1", {100, 50});
        layout.setPosition("BC1", {20, 400});
        layout.setCountText("EditNN", "6");
        QVERIFY(saveDesignerLayout(layout, home.folder(), nullptr));
        const QByteArray stored = home.read("Variantes.cds");
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run = runCli(home.path(), {"emitir", "9", "1", "2", "--quadros", "1", "--pdf", pdf});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString("Emissão de 2 cartela(s) em 2 página(s) gravada em %1\n").arg(pdf));
        // Frame 1 at twice its handle's place: its first column 7 pixels in, its first row 86 down.
        const QList<PdfWord> words = pdfWords(pdf, 2);
        QVERIFY(near(words, "B", QPointF(200 + 7 + 25 / 2.0, 100 + 47), 1));
        QVERIFY(near(words, "Cartela:", QPointF(40, 800), 1));
        QVERIFY(!near(words, "Cartela:", QPointF(448, 1054), 1)); // the block's default place
        QCOMPARE(home.read("Variantes.cds"), stored);
        QVERIFY(!QFile::exists(home.filePath("Cartelas.cds")));
    }

    // Without a layout, the designer's defaults; model 23 takes two or three cards across the page.
    void twoOrThreeCardsAcrossThePage_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<qreal>("secondCardLeftMm");
        QTest::newRow("three") << QStringList{} << 297.0 / 3;
        QTest::newRow("two") << QStringList{"--duas-por-folha"} << 297.0 / 2;
    }
    void twoOrThreeCardsAcrossThePage()
    {
        QFETCH(QStringList, switches);
        QFETCH(qreal, secondCardLeftMm);
        TestFolder home;
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run =
            runCli(home.path(), QStringList{"emitir", "23", "1", "2", "--pdf", pdf} + switches);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains("em 1 página(s)"), qPrintable(run.out));
        // Card 2 at the designer's defaults: frame 1 at left 28, top 40, whose "B" is 3 pixels in and
        // 35 down; the one card number shown, BC2, at left 86, top 305.
        const qreal column = secondCardLeftMm * 96 / 25.4;
        QVERIFY(near(pdfWords(pdf), "B", QPointF(column + 56 + 3 + 25 / 2.0, 80 + 35), 1));
        QVERIFY(near(pdfWords(pdf), "Cartela:", QPointF(column + 172, 610), 1));
        QVERIFY(!QFile::exists(home.filePath("Variantes23.cds")));
    }

    // Cards beyond the bank never print, not even as the bank's last card: standard error says how
    // many were left out, and a request with none in the bank writes nothing.
    void cardsBeyondTheBankNeverPrint_data()
    {
        QTest::addColumn<QStringList>("request");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("one card") << QStringList{"1", "1000001", "1"} << 1;
        QTest::newRow("twelve per sheet") << QStringList{"12", "1500000", "2"} << 2;
        QTest::newRow("a designer's model") << QStringList{"9", "2000000", "1"} << 1;
        QTest::newRow("a kit") << QStringList{"2525", "1000001", "25"} << 25;
    }
    void cardsBeyondTheBankNeverPrint()
    {
        QFETCH(QStringList, request);
        QFETCH(int, leftOut);
        TestFolder home;
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run = runCli(home.path(), QStringList{"emitir"} + request + QStringList{"--pdf", pdf});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err,
                 QString("Aviso: %1 cartela(s) do pedido ficam fora do banco de cartelas (de 1 a 1000000) "
                         "e não serão emitidas.\nNenhuma cartela do banco no intervalo pedido.\n")
                     .arg(leftOut));
        QVERIFY(!QFile::exists(pdf));
    }

    // A range running past the bank prints the cards up to 1,000,000, which reads 000000-3 as on
    // its card check; the faces missing from the built-in bank are told apart from the cards cut.
    void aRangePastTheBankEndsWithItsLastCard()
    {
        TestFolder home;
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run = runCli(home.path(), {"emitir", "1", "999999", "3", "--pdf", pdf});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString("Emissão de 2 cartela(s) em 2 página(s) gravada em %1\n").arg(pdf));
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("Aviso: 1 cartela(s) do pedido ficam fora do banco"),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("Aviso: 2 cartela(s) deste intervalo não têm face"),
                 qPrintable(lines[1]));
        QStringList last;
        for (const PdfWord &word : pdfWords(pdf, 2))
            last << word.text;
        QVERIFY2(last.contains("000000-3"), qPrintable(last.join(' ')));
        QVERIFY(!last.join(' ').contains("1000000"));
    }

    // Nobody would see a kit sheet's first card corrected here, and the sheets would reprint the
    // cards before it: a first card that opens no kit is refused with the card that would.
    void aKitFirstCardThatOpensNoKitIsRefused_data()
    {
        QTest::addColumn<QStringList>("request");
        QTest::addColumn<QString>("message");
        QTest::newRow("25 per sheet")
            << QStringList{"2525", "30", "25"}
            << "A cartela inicial deve ser um número multiplo de 25+1. Pode ser 26.";
        QTest::newRow("12 per sheet")
            << QStringList{"1212", "14", "12"}
            << "A cartela inicial deve ser um número multiplo de 12+1. Pode ser 13.";
    }
    void aKitFirstCardThatOpensNoKitIsRefused()
    {
        QFETCH(QStringList, request);
        QFETCH(QString, message);
        TestFolder home;
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run = runCli(home.path(), QStringList{"emitir"} + request + QStringList{"--pdf", pdf});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, "Cartelas inicial inválida: " + message + "\n");
        QVERIFY(!QFile::exists(pdf));
    }

    // A stored layout that cannot be read would print every sheet in the wrong places: nothing is
    // printed, the reason goes to standard error, and the file stays as it was.
    void aDamagedLayoutPrintsNothing()
    {
        TestFolder home;
        home.write("DVariantes.cds", "isto não é um leiaute");
        const QString pdf = home.filePath("folhas.pdf");
        const CliRun run = runCli(home.path(), {"emitir", "25", "1", "2", "--pdf", pdf});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.startsWith("O leiaute gravado em DVariantes.cds não pôde ser lido: "),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains("Nada foi emitido:"), qPrintable(run.err));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(home.read("DVariantes.cds"), QByteArray("isto não é um leiaute"));
        QVERIFY(!QFile::exists(home.filePath("DVariantes.cds.danificado")));
    }

    void badRequestsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("model not a number") << QStringList{"emitir", "doze", "1", "1", "--pdf", "a.pdf"};
        QTest::newRow("first card not a number") << QStringList{"emitir", "12", "1x", "1", "--pdf", "a.pdf"};
        QTest::newRow("unknown model") << QStringList{"emitir", "7", "1", "1", "--pdf", "a.pdf"};
        QTest::newRow("no cards") << QStringList{"emitir", "12", "1", "0", "--pdf", "a.pdf"};
        QTest::newRow("no PDF named") << QStringList{"emitir", "12", "1", "1"};
        QTest::newRow("PDF is a folder") << QStringList{"emitir", "12", "1", "1", "--pdf", "."};
    }
    void badRequestsAreRefused()
    {
        QFETCH(QStringList, arguments);
        TestFolder home;
        const CliRun run = runCli(home.path(), arguments);
        QCOMPARE(run.status, 2);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFile::exists(home.filePath("a.pdf")));
    }
};

QTEST_MAIN(TestEmissionCli)
#include "tst_emissioncli.moc"
