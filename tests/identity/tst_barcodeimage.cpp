/*
 * Checks barcodeImage, which draws a digit string as narrow and wide black bars with the spaces
 * between them: the image size, the exact width of each bar and space, refusal of anything other
 * than plain ASCII digits or of text too long, and that the zbarimg scanner reads back what was
 * drawn. elementWidths measures the widths from the image and widthsOf builds the expected ones
 * from a pattern. initTestCase fails the case when zbarimg is missing.
 */
#include "BarcodeReader.h"
#include "IdentityFixtures.h"
#include "carddata/AuthCode.h"
#include "carddata/BarcodeImage.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"

#include <QtTest>

namespace {

// The widths of the bars and spaces from left to right, read from the image; empty when the image
// does not start with a bar, when a column is not one colour top to bottom, or holds grey.
QList<int> elementWidths(const QImage &image)
{
    QList<int> widths;
    bool previousBlack = false;
    for (int x = 0; x < image.width(); ++x) {
        // Only pure black or pure white is accepted; any grey column makes the result empty, so
        // the size checks fail on smoothed bars.
        const int grey = qGray(image.pixel(x, 0));
        if (grey != 0 && grey != 255)
            return {};
        for (int y = 1; y < image.height(); ++y) {
            if (image.pixel(x, y) != image.pixel(x, 0))
                return {};
        }
        const bool black = grey == 0;
        if (x == 0 && !black)
            return {};
        // A new run starts at the first column and at every change between black and white; the
        // current run grows by one per column.
        if (x == 0 || black != previousBlack)
            widths.append(0);
        ++widths.last();
        previousBlack = black;
    }
    return widths;
}

QList<int> widthsOf(const QString &elements)
{
    QList<int> widths;
    for (QChar element : elements)
        widths.append(element == u'1' ? 3 : 1);
    return widths;
}

} // namespace

class TestBarcodeImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fails instead of skipping, so a machine without the scanner cannot pass silently.
        QVERIFY2(!BarcodeReader::zbarimg().isEmpty(),
                 "zbarimg is missing: install zbar-tools (scripts/setup-deps --for-tests)");
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("width");
        // Each digit has five elements, two wide, so 2·3 + 3 = 9 pixels; start and stop add 4 + 5
        // = 9. Twelve digits: 9 + 12·9 = 117.
        QTest::newRow("card barcode with code") << "000001906690" << 117;
        // Seven digits are padded to eight, so 9 + 8·9 = 81.
        QTest::newRow("card barcode without code") << "0000019" << 81;
        QTest::newRow("kit code") << "00002640000507" << 135;
        QTest::newRow("two digits") << "12" << 27;
        QTest::newRow("one digit, padded") << "7" << 27;
        QTest::newRow("empty: start and stop only") << "" << 9;
    }
    void sizes()
    {
        QFETCH(QString, digits);
        QFETCH(int, width);
        const QImage image = barcodeImage(digits);
        QCOMPARE(image.width(), width);
        QCOMPARE(image.height(), 50);
        QVERIFY(!elementWidths(image).isEmpty());
    }

    void elements_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("elements");
        // Start, then 1 (10001) in the bars and 2 (01001) in the spaces between them, then stop.
        QTest::newRow("12") << "12"
                            << "0000"
                               "1001000011"
                               "100";
        // "1" is drawn as "01": 0 (00110) in the bars and 1 (10001) in the spaces, interleaved
        // bar, space, bar, … to 0100101001.
        QTest::newRow("odd count: a leading zero") << "1"
                                                   << "0000"
                                                      "0100101001"
                                                      "100";
        QTest::newRow("empty") << ""
                               << "0000"
                                  "100";
        QTest::newRow("two pairs") << "3908"
                                   << "0000"
                                      "1011000100"
                                      "0100101100"
                                      "100";
    }
    void elements()
    {
        QFETCH(QString, digits);
        QFETCH(QString, elements);
        QCOMPARE(elementWidths(barcodeImage(digits)), widthsOf(elements));
    }

    void noImage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letter among digits") << "12a4";
        QTest::newRow("letter first") << "a";
        QTest::newRow("blank before") << " 12";
        QTest::newRow("blank after") << "12 ";
        QTest::newRow("dash") << "19-108";
        // Digits outside ASCII are refused even though Unicode counts them as digits.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢");
        QTest::newRow("full-width digits") << QString::fromUtf8("１２");
        QTest::newRow("emoji") << QString::fromUtf8("12😀");
        QTest::newRow("NUL") << QStringLiteral("12") + QChar(u'\0');
        // The letter comes after 5000 digits, so the check has to reach the end of the text.
        QTest::newRow("long digits, letter at the end") << QString(5000, u'1') + u'x';
        QTest::newRow("too long to be a barcode") << QString(3001, u'1');
    }
    void noImage()
    {
        QFETCH(QString, text);
        QVERIFY(barcodeImage(text).isNull());
    }

    void longestDrawn()
    {
        const QImage image = barcodeImage(QString(3000, u'5'));
        QCOMPARE(image.width(), 9 + 3000 * 9);
    }

    // The drawn bars must be what a real scanner reads: card barcodes with and without their
    // authentication code, and kit codes.
    void scannerReadsThem_data()
    {
        QTest::addColumn<QString>("digits");
        const std::unique_ptr<CardBank> bank = builtInBank();
        CardPassword password;
        password.set(QStringLiteral("SENHA"));
        for (int card : {1, 10, 8999}) {
            // An empty code gives the card's digits without an authentication code; both forms are
            // scanned.
            QTest::addRow("card %d", card) << cardBarcodeDigits(card, {});
            QTest::addRow("card %d with code", card)
                << cardBarcodeDigits(card, authCode(*bank, password, 1, card));
        }
        QTest::newRow("card 1000000") << cardBarcodeDigits(1'000'000, {});
        QTest::newRow("kit of 25") << kitCode(30, 25);
        QTest::newRow("kit of 12") << kitCode(1, 12);
        QTest::newRow("last kit") << kitCode(1'000'000, 25);
        QTest::newRow("every digit") << "0123456789";
        QTest::newRow("every digit, backwards") << "9876543210";
        QTest::newRow("two digits") << "12";
    }
    void scannerReadsThem()
    {
        QFETCH(QString, digits);
        // Wrapping the expected text in a one-element list also requires exactly one symbol to be
        // read from the image.
        QCOMPARE(BarcodeReader::readImage(barcodeImage(digits)),
                 QStringList{BarcodeReader::scannedForm(digits)});
    }
};

QTEST_MAIN(TestBarcodeImage)
#include "tst_barcodeimage.moc"
