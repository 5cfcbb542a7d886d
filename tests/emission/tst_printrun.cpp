#include "TestFolder.h"
#include "carddata/AuthCode.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "carddata/tables/TableFiles.h"
#include "emission/PrintRun.h"
#include "platform/report/ReportDocument.h"

#include <QtTest>

namespace {

QStringList textsOf(const QList<PrintedText> &texts, const QString &element)
{
    QStringList found;
    for (const PrintedText &text : texts) {
        if (text.elementName == element)
            found << text.text;
    }
    return found;
}

} // namespace

class TestPrintRun : public QObject
{
    Q_OBJECT

    CardBank m_bank;
    CardPassword m_password;

    struct Run
    {
        TestFolder home;
        CardAuthenticator authenticator;
        PrintRun run;
        Run(const CardBank &bank, const CardPassword &password)
            : authenticator{bank, password, 1}, run(bank, authenticator, home.folder())
        {
        }
        bool tableExists() const { return QFile::exists(home.filePath(TableFiles::cards().fileName)); }
        QList<int> cards()
        {
            QList<int> numbers;
            LocalTable &table = run.cardTable();
            for (bool more = table.first(); more; more = table.next())
                numbers << table.field("Numero").toInt();
            return numbers;
        }
    };

private slots:
    void initTestCase()
    {
        for (int card = 1; card <= 200; ++card)
            m_bank.setFace(card, BuiltInFaces::face(card));
        for (int card = CardBank::kCardCount - 2; card <= CardBank::kCardCount; ++card)
            m_bank.setFace(card, BuiltInFaces::face(card - CardBank::kCardCount + 3));
    }

    // The table holds the requested cards in order, cut to the bank; ending the run deletes it.
    void theCardTableHoldsTheRange_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QList<int>>("cards");
        QTest::newRow("three from 10") << qint64(10) << qint64(3) << QList<int>{10, 11, 12};
        QTest::newRow("past the bank's end") << qint64(999999) << qint64(5) << QList<int>{999999, 1000000};
        QTest::newRow("before card 1") << qint64(-1) << qint64(4) << QList<int>{1, 2};
        QTest::newRow("negative quantity") << qint64(5) << qint64(-3) << QList<int>{};
    }
    void theCardTableHoldsTheRange()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, quantity);
        Run run(m_bank, m_password);
        QString error;
        const auto sheets = run.run.prepare({1, first, quantity, {}}, {}, &error);
        QVERIFY2(sheets, qPrintable(error));
        QTEST(run.cards(), "cards");
        run.run.end();
        QVERIFY(!run.tableExists());
    }

    // A designer composes its sheets later from the same table, on the form the run dressed; a code
    // no model has prints nothing.
    void designerAndUnknownModels()
    {
        Run run(m_bank, m_password);
        QString error;
        SheetAppearance look;
        look.prizeTexts = QStringList{"Moto", "Carro"};
        look.numberColour = Qt::blue;
        const auto designer = run.run.prepare({9, 1, 3, "15"}, look, &error);
        QVERIFY(designer);
        QVERIFY(designer->form);
        QCOMPARE(designer->form->name(), QString("FormCar9"));
        QCOMPARE(designer->form->element("LabelP2")->text, QString("Carro"));
        QCOMPARE(designer->form->band("DetailBand1")->font.color, QColor(Qt::blue));
        QCOMPARE(designer->count, 9);
        QCOMPARE(run.cards(), (QList<int>{1, 2, 3}));
        QVERIFY(!run.run.prepare({7, 1, 3, {}}, {}, &error));
        QVERIFY(error.isEmpty());
    }

    // Every card of a page shows its own authentication line, whatever page is painted first.
    void eachCardPrintsItsOwnCode()
    {
        QVERIFY(m_password.set("QUINA"));
        Run run(m_bank, m_password);
        QString error;
        const auto sheets = run.run.prepare({12, 1, 24, {}}, {}, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        ReportDocument document(*sheets->form, run.run.cardRows());
        QCOMPARE(document.pageCount(), 2);
        for (int page : {1, 0}) {
            const QList<PrintedText> texts = document.pageTexts(page);
            QStringList expected;
            for (int card = 1 + 12 * page; card <= 12 * (page + 1); ++card)
                expected << QStringLiteral("Autenticação:") + AuthCode(m_bank, m_password, 1, card);
            QCOMPARE(textsOf(texts, "LabelSenha"), expected);
        }
        m_password.clear();
    }

    // Each kit page's header names the kit of its first card, the last one cut at the request's end.
    void eachKitPageNamesItsKit()
    {
        Run run(m_bank, m_password);
        QString error;
        const auto sheets = run.run.prepare({2525, 1, 26, {}}, {}, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        ReportDocument document(*sheets->form, run.run.cardRows());
        QCOMPARE(document.pageCount(), 2);
        QCOMPARE(textsOf(document.pageTexts(1), "LabelInter"), QStringList{"Cartelas de 26 a 26"});
        QCOMPARE(textsOf(document.pageTexts(0), "LabelInter"), QStringList{"Cartelas de 1 a 25"});
        const QString kit26 = CardBarcodeDigits(26, {}) + CardBarcodeDigits(26, {});
        QCOMPARE(textsOf(document.pageTexts(1), "LabelBarra"), QStringList{kit26});
    }

    // Two or three cards across the page: each run of the model sets the columns and the picture.
    void twoOrThreeCardsAcrossThePage()
    {
        Run run(m_bank, m_password);
        QString error;
        for (const auto &[two, columns, width] : {std::tuple{true, 2, 561}, std::tuple{false, 3, 371}}) {
            const auto sheets = run.run.prepare({23, 1, 2, "2", two}, {}, &error);
            QVERIFY2(sheets && sheets->form, qPrintable(error));
            QCOMPARE(sheets->form->page().columns, columns);
            QCOMPARE(sheets->form->element("Imagem")->box.width(), qreal(width));
        }
    }

    // The operator's column titles top every grid of a sheet.
    void theColumnTitlesTopEveryGrid()
    {
        Run run(m_bank, m_password);
        SheetAppearance look;
        look.columnTitles = QStringList{"Q", "U", "I", "N", "A"};
        QString error;
        const auto sheets = run.run.prepare({10, 1, 1, "12"}, look, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        ReportDocument document(*sheets->form, run.run.cardRows());
        const QList<PrintedText> texts = document.pageTexts(0);
        for (const auto &[title, letter] : {std::pair{"Lb", "Q"}, std::pair{"Lo", "A"}}) {
            QStringList printed;
            for (int grid = 1; grid <= 12; ++grid)
                printed << textsOf(texts, title + QString::number(grid));
            QCOMPARE(printed, QStringList(12, letter));
        }
    }

    // The lines model prints as many strips as asked, each the card's numbers.
    void theLinesModelPrintsTheAskedStrips()
    {
        Run run(m_bank, m_password);
        QString error;
        for (const auto &[typed, strips] : {std::pair{"3", 4}, std::pair{"5", 5}, std::pair{"x", 6}}) {
            const auto sheets = run.run.prepare({6, 1, 1, typed}, {}, &error);
            QVERIFY2(sheets && sheets->form, qPrintable(error));
            ReportDocument document(*sheets->form, run.run.cardRows());
            QStringList printed;
            for (const PrintedText &text : document.pageTexts(0)) {
                if (text.elementName.startsWith("Linha"))
                    printed << text.text;
            }
            QCOMPARE(printed.size(), strips);
            QVERIFY(printed.first().startsWith("01  13  14  04  11"));
        }
    }
};

QTEST_MAIN(TestPrintRun)
#include "tst_printrun.moc"
