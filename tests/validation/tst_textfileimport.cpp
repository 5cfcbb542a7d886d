/*
 * Tests that importing a text file of card numbers registers each line that names a card of the
 * bank and reports only the closing counts. ImportFixture owns a temporary folder and an open
 * ValidationRegister. Its run writes the given bytes to cart.txt, empties the log and calls
 * TextFileImport::run with a callback that appends each reported line to the log. The data-driven
 * test checks TextFileLine::card on its own. The others drive the whole import and compare the
 * register, the result counts and the log.
 */
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "validation/TextFileImport.h"

#include <QRandomGenerator>

namespace {

struct ImportFixture
{
    TestFolder dir;
    ValidationRegister reg{dir.folder()};
    QStringList log;

    // A failed QVERIFY here only returns from the constructor. QTest records the failure, but the
    // test body still runs, with a closed register.
    ImportFixture() { QVERIFY(reg.open()); }

    TextFileImport::Result run(const QByteArray &text)
    {
        dir.write("cart.txt", text);
        // Emptied on each run, so the log holds only the last import's lines.
        log.clear();
        return TextFileImport::run(reg, dir.filePath("cart.txt"),
                                   {[this](const QString &line) { log << line; }});
    }
};

} // namespace

class TestTextFileImport : public QObject
{
    Q_OBJECT

private slots:
    // A line names a card when it is a whole number of the bank; every other line, whatever it
    // holds, names none and is passed over.
    void linesAreRead_data()
    {
        QTest::addColumn<QString>("line");
        // value_or(0) turns "no card" into 0. This works only because 0 is never a card, as the
        // "zero" row shows.
        QTest::addColumn<int>("card"); // 0: no card
        QTest::newRow("number") << "10" << 10;
        QTest::newRow("blanks and controls") << "\t 10 \r" << 10;
        QTest::newRow("leading zeros") << "000001" << 1;
        // The bank runs from 1 to 1,000,000 inclusive, so 1000001 is refused.
        QTest::newRow("highest") << "1000000" << 1'000'000;
        QTest::newRow("above") << "1000001" << 0;
        QTest::newRow("overflowing") << "99999999999999999999999" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-6" << 0;
        QTest::newRow("minus sign alone") << "-" << 0;
        QTest::newRow("plus sign") << "+5" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("text") << "abc" << 0;
        QTest::newRow("number and text") << "12 abc" << 0;
        QTest::newRow("two numbers") << "1,2" << 0;
        QTest::newRow("a range") << "19-108" << 0;
    }
    void linesAreRead()
    {
        QFETCH(QString, line);
        QFETCH(int, card);
        QCOMPARE(TextFileLine::card(line).value_or(0), card);
    }

    // Only the closing counts reach the log: lines that name no card are not reported.
    void registersTheGoodLinesWithoutLotOrLaunch()
    {
        ImportFixture f;
        QVERIFY(f.reg.insert({7, 3, 2}));
        // Lines naming cards are 1, 10, 7 and 1. Card 7 is already registered and the second 1
        // repeats the first, so 2 are inserted and 2 repeated. The rest name nothing and are not
        // counted.
        const TextFileImport::Result result = f.run("1\r\n10\r\n\r\nabc\r\n2000000\r\n-6\r\n0\r\n7\r\n1\n");
        QVERIFY2(result.ok, qPrintable(result.error));
        // New entries carry no lot or launch, and entries come back in card order.
        QCOMPARE(entriesOf(f.reg), (std::vector<RegisterEntry>{{1, {}, {}}, {7, 3, 2}, {10, {}, {}}}));
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
        // 10 is the last card inserted in file order, after 1.
        QCOMPARE(result.lastInserted, 10);
        QCOMPARE(result.inserted, 2);
        QCOMPARE(result.repeated, 2);
        QCOMPARE(f.log,
                 (QStringList{"OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =2", "Cartalas repetidas =2"}));
    }

    void nothingNewLeavesNoLastCard()
    {
        ImportFixture f;
        QVERIFY(f.reg.insert({5, {}, {}}));
        const TextFileImport::Result result = f.run("5\n");
        QVERIFY(result.ok);
        QCOMPARE(result.lastInserted, 0);
        // An empty file inserts nothing and still succeeds.
        QCOMPARE(f.run({}).inserted, 0);
    }

    void missingFileSaysWhy()
    {
        ImportFixture f;
        const TextFileImport::Result result =
            TextFileImport::run(f.reg, f.dir.filePath("nada.txt"), {[](const QString &) {}});
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains("nada.txt"), qPrintable(result.error));
        // A failed open of the file leaves the register empty.
        QCOMPARE(f.reg.count(), 0);
    }

    void fuzzedLinesRegisterOnlyNumbersOfTheBank()
    {
        // The fixed seed makes every run see the same lines.
        QRandomGenerator random(99);
        // Noise lines can by chance spell a valid card, such as "0012". The register may therefore
        // hold more than the planted cards, so the checks below use containment.
        const QByteArray noise = " \t\r-+x0123456789\x80\xff";
        ImportFixture f;
        QByteArray text;
        QSet<int> planted;
        for (int line = 0; line < 5000; ++line) {
            if (random.bounded(2)) {
                // bounded(1, 1'000'001) excludes its upper end, giving cards 1 to 1,000,000.
                const int card = random.bounded(1, 1'000'001);
                planted.insert(card);
                text += " " + QByteArray::number(card) + "\t";
            } else {
                for (int c = random.bounded(30); c > 0; --c)
                    text += noise[random.bounded(noise.size())];
            }
            text += '\n';
        }
        const TextFileImport::Result result = f.run(text);
        QVERIFY(result.ok);
        for (int card : planted)
            QVERIFY(f.reg.contains(card));
        // The register starts empty, so every entry it holds came from this import.
        QCOMPARE(result.inserted, f.reg.count());
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
    }
};

QTEST_GUILESS_MAIN(TestTextFileImport)
#include "tst_textfileimport.moc"
