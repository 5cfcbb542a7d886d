#include "CliRunner.h"
#include "PdfWords.h"
#include "TestFolder.h"
#include "carddata/CardNumbers.h"

#include <QtTest>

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
        const QString card13 = "000013-" + QString(CheckDigit(qint64(13)));
        QVERIFY2(second.contains(card13), qPrintable(second.join(' ')));
        QCOMPARE(second.filter("-").size(), 1);
        QVERIFY(!QFile::exists(home.filePath("Cartelas.cds")));
    }

    void badRequestsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("model not a number") << QStringList{"emitir", "doze", "1", "1", "--pdf", "a.pdf"};
        QTest::newRow("first card not a number") << QStringList{"emitir", "12", "1x", "1", "--pdf", "a.pdf"};
        QTest::newRow("unknown model") << QStringList{"emitir", "7", "1", "1", "--pdf", "a.pdf"};
        QTest::newRow("designer model") << QStringList{"emitir", "9", "1", "1", "--pdf", "a.pdf"};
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
