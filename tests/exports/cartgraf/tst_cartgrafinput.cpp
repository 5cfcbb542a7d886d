/*
 * Checks how readCartgrafInput turns four typed fields into one of three outcomes, and how
 * estimateCartgrafFiles counts output files from a quantity and a per-file size. The three
 * outcomes are an export request, a refusal with a notice, or nothing at all. Each data function
 * builds a table of typed strings and expected results. The matching test fetches one row, runs
 * the reader once and compares outcome, notice caption and notice text, checking the numbers only
 * where the row expects success.
 */
#include "exports/cartgraf/CartgrafInput.h"
#include "platform/NumberInput.h"

#include <QtTest>

using Outcome = CartgrafInputReading::Outcome;
// Registers the outcome enum with the meta-type system so it can be a QTest data column and be
// compared by QCOMPARE.
Q_DECLARE_METATYPE(Outcome)

namespace {

const QString kTooSmallCaption = QStringLiteral("Arquivo muito pequeno");
const QString kTooSmallText = QStringLiteral("a quantidade mínima de cartelas por arquivo é 100.");
// Both readers report an unparsable number under this caption, with the text built per field by
// notAWholeNumberMessage.
const QString kNumberCaption = QString::fromUtf8(kNotAWholeNumberCaption);
// Twenty digits, past the qint64 maximum of 9223372036854775807, so it fails as a number instead
// of being clamped; rows reuse it as the text the notice quotes back.
const QString kHuge = QStringLiteral("99999999999999999999");

} // namespace

class TestCartgrafInput : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFields_data()
    {
        QTest::addColumn<QString>("firstCard");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("cardsPerLine");
        QTest::addColumn<QString>("cardsPerFile");
        QTest::addColumn<Outcome>("outcome");
        // The expected request is held as a list so one column carries all four fields; it is
        // empty and unchecked on rows that do not export.
        QTest::addColumn<QList<qint64>>("request"); // first, quantity, per line, per file
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");

        // Exporting rows carry no notice, so caption and text stay empty strings, which the test
        // still compares.
        const auto exportOf = [](const char *row, const char *first, const char *quantity,
                                 const char *perLine, const char *perFile, QList<qint64> request) {
            QTest::newRow(row) << first << quantity << perLine << perFile << Outcome::Export << request
                               << QString() << QString();
        };
        exportOf("plain", "1", "3", "1", "100", {1, 3, 1, 100});
        exportOf("blanks around every field", " 5 ", " 10 ", " 2 ", " 150 ", {5, 10, 2, 150});
        // Cards per line is clamped to 1..10: anything above 10 becomes 10, and anything that is
        // not a positive whole number (empty, letters, 0, negative, overflowing) falls back to 1
        // instead of refusing.
        exportOf("12 per line is 10", "1", "3", "12", "100", {1, 3, 10, 100});
        exportOf("a huge count per line is 10", "1", "3", "999999", "100", {1, 3, 10, 100});
        exportOf("empty per line is 1", "1", "3", "", "100", {1, 3, 1, 100});
        exportOf("letters per line are 1", "1", "3", "abc", "100", {1, 3, 1, 100});
        exportOf("0 per line is 1", "1", "3", "0", "100", {1, 3, 1, 100});
        exportOf("negative per line is 1", "1", "3", "-3", "100", {1, 3, 1, 100});
        exportOf("overflowing per line is 1", "1", "3", "99999999999999999999", "100", {1, 3, 1, 100});
        // A negative quantity is passed through to the export, unlike a negative first card, which
        // ends with no outcome; a first card above the bank is not refused here either.
        exportOf("negative quantity still runs", "1", "-5", "1", "100", {1, -5, 1, 100});
        exportOf("first card past the bank is left to the export", "2000000", "5", "1", "100",
                 {2000000, 5, 1, 100});
        // The request fields are 64-bit, so 5,000,000,000 is kept whole instead of wrapping at
        // 2^32.
        exportOf("cards per file past 32 bits", "1", "3", "1", "5000000000", {1, 3, 1, 5000000000});

        // Refused rows keep cards per line at 1, so only first card, quantity and per-file size
        // drive the refusal.
        const auto refused = [](const char *row, const char *first, const char *quantity, const char *perFile,
                                const QString &caption, const QString &text) {
            QTest::newRow(row) << first << quantity << "1" << perFile << Outcome::Refused << QList<qint64>()
                               << caption << text;
        };
        // Any per-file value that does not read as a whole number of at least 100 gets the same
        // too-small notice, never the number notice.
        refused("99 per file", "1", "3", "99", kTooSmallCaption, kTooSmallText);
        refused("empty per file", "1", "3", "", kTooSmallCaption, kTooSmallText);
        refused("letters per file", "1", "3", "cem", kTooSmallCaption, kTooSmallText);
        refused("negative per file", "1", "3", "-100", kTooSmallCaption, kTooSmallText);
        refused("overflowing per file", "1", "3", "99999999999999999999", kTooSmallCaption, kTooSmallText);
        // With both a bad first card and 99 per file, the per-file notice is the one given, so
        // that check runs first.
        refused("per file is checked before the first card", "abc", "3", "99", kTooSmallCaption,
                kTooSmallText);
        refused("letters in first card", "abc", "3", "100", kNumberCaption, notAWholeNumberMessage(u"abc"));
        // The notice quotes the field trimmed, so " 1,5 " is reported as "1,5"; a decimal comma is
        // not a whole number.
        refused("decimal first card", " 1,5 ", "3", "100", kNumberCaption, notAWholeNumberMessage(u"1,5"));
        refused("overflowing first card", "99999999999999999999", "3", "100", kNumberCaption,
                notAWholeNumberMessage(kHuge));
        refused("letters in quantity", "1", "dez", "100", kNumberCaption, notAWholeNumberMessage(u"dez"));
        refused("overflowing quantity", "1", "99999999999999999999", "100", kNumberCaption,
                notAWholeNumberMessage(kHuge));
        // The first card is parsed before quantity 0 can end the reading quietly, so the bad text
        // is still reported.
        refused("bad first card with quantity 0", "x", "0", "100", kNumberCaption,
                notAWholeNumberMessage(u"x"));

        // Rows where nothing happens show no notice; a blank first card lands here, while letters
        // in it are refused.
        const auto nothing = [](const char *row, const char *first, const char *quantity) {
            QTest::newRow(row) << first << quantity << "1"
                               << "100" << Outcome::Nothing << QList<qint64>() << QString() << QString();
        };
        nothing("first card 0", "0", "3");
        nothing("first card empty", "  ", "3");
        nothing("first card negative", "-1", "3");
        nothing("quantity 0", "1", "0");
        // An empty quantity ends quietly like 0, unlike letters in quantity, which are refused.
        nothing("quantity empty", "1", "");
    }

    void readsTheFields()
    {
        QFETCH(QString, firstCard);
        QFETCH(QString, quantity);
        QFETCH(QString, cardsPerLine);
        QFETCH(QString, cardsPerFile);
        QFETCH(Outcome, outcome);
        QFETCH(QList<qint64>, request);
        QFETCH(QString, caption);
        QFETCH(QString, text);

        // The braced list fills the input in the order first card, quantity, cards per line, cards
        // per file.
        const CartgrafInputReading reading =
            readCartgrafInput({firstCard, quantity, cardsPerLine, cardsPerFile});
        // Notice fields are compared on every row, so an export or a quiet stop must leave them
        // empty.
        QCOMPARE(reading.outcome, outcome);
        QCOMPARE(reading.notice.caption, caption);
        QCOMPARE(reading.notice.text, text);
        // The request is only checked on export; other rows leave it unchecked.
        if (outcome == Outcome::Export) {
            const CartgrafRequest &read = reading.request;
            QCOMPARE((QList<qint64>{read.firstCard, read.quantity, read.cardsPerLine, read.cardsPerFile}),
                     request);
        }
    }

    void estimatesTheFileCount_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("cardsPerFile");
        QTest::addColumn<qint64>("fileCount"); // -1: refused with the notice below
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");

        // The count rounds up: 250 cards at 100 per file fill two files and spill 50 into a third,
        // giving 3.
        QTest::newRow("250 in 100") << "250"
                                    << "100" << qint64(3) << QString() << QString();
        QTest::newRow("100 in 100") << "100"
                                    << "100" << qint64(1) << QString() << QString();
        QTest::newRow("whole bank in 100") << "1000000"
                                           << "100" << qint64(10000) << QString() << QString();
        // The 100-card minimum is not applied by the estimate: 250 at 50 per file still gives 5.
        QTest::newRow("below the minimum still counts") << "250"
                                                        << "50" << qint64(5) << QString() << QString();
        // An empty quantity estimates zero files and still counts as success, with no notice.
        QTest::newRow("empty quantity") << ""
                                        << "100" << qint64(0) << QString() << QString();
        QTest::newRow("letters in quantity")
            << "dez"
            << "100" << qint64(-1) << kNumberCaption << notAWholeNumberMessage(u"dez");
        QTest::newRow("letters per file")
            << "250"
            << "cem" << qint64(-1) << kNumberCaption << notAWholeNumberMessage(u"cem");
        // Unlike readCartgrafInput, the estimate reports an empty per-file field with the number
        // notice, quoting an empty text.
        QTest::newRow("empty per file") << "250"
                                        << "" << qint64(-1) << kNumberCaption << notAWholeNumberMessage(u"");
        QTest::newRow("overflowing per file")
            << "250" << kHuge << qint64(-1) << kNumberCaption << notAWholeNumberMessage(kHuge);
        // A per-file value that parses but is 0 is refused with the too-small notice instead.
        QTest::newRow("0 per file") << "250"
                                    << "0" << qint64(-1) << kTooSmallCaption << kTooSmallText;
    }

    void estimatesTheFileCount()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, cardsPerFile);
        QFETCH(qint64, fileCount);
        QFETCH(QString, caption);
        QFETCH(QString, text);

        const CartgrafFileEstimate estimate = estimateCartgrafFiles(quantity, cardsPerFile);
        // ok must match the sign of the expected count, since -1 marks the refused rows.
        QCOMPARE(estimate.ok, fileCount >= 0);
        // The count is compared only on success; on refusal it is left unchecked.
        if (estimate.ok)
            QCOMPARE(estimate.fileCount, fileCount);
        // The notice is compared on every row, so a successful estimate must carry an empty
        // caption and text.
        QCOMPARE(estimate.notice.caption, caption);
        QCOMPARE(estimate.notice.text, text);
    }
};

// No widget is used, so the test runs under the GUI-less main, which creates only a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestCartgrafInput)
#include "tst_cartgrafinput.moc"
