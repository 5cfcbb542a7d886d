#include "BarcodeReader.h"
#include "TestFolder.h"
#include "carddata/AuthCode.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "emission/PrintRun.h"
#include "emission/designer/DesignerComposition.h"
#include "emission/designer/DesignerLayoutFile.h"
#include "platform/report/ReportDocument.h"

#include <QtTest>

// The printed sheets' barcodes read back by a scanner: each page rendered as a printer would print
// it, every barcode on it decoded.
namespace {

constexpr qreal kPrinterDpi = 300;
constexpr qreal kCoarsePrinterDpi = 200;
// Interleaved 2 of 5 needs ten narrow bars of white paper on either side of the bars.
constexpr int kQuietModules = 10;

qreal dotsPerPixel(qreal dpi)
{
    return dpi / kReportPixelsPerInch;
}

qreal millimetres(qreal dots, qreal dpi)
{
    return dots / dpi * kMillimetresPerInch;
}

QRect dotsOf(const QRectF &box, qreal dpi)
{
    const qreal scale = dotsPerPixel(dpi);
    return QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect();
}

// How much white paper the page leaves beside the barcode's bars, on the side given (-1 left,
// +1 right), over their whole height: millimetres up to the first ink or the paper's edge.
qreal clearPaperBeside(const QImage &page, const QRect &bars, int side, qreal dpi)
{
    // One dot of slack at the bars' edge, where the barcode itself is smoothed into the paper.
    const int first = side < 0 ? bars.left() - 2 : bars.right() + 2;
    int x = first;
    for (; x >= 0 && x < page.width(); x += side) {
        for (int y = bars.top(); y <= bars.bottom(); ++y) {
            if (qGray(page.pixel(x, y)) < 128)
                return millimetres(std::abs(x - first), dpi);
        }
    }
    return millimetres(std::abs(x - first), dpi);
}

// Whether the page shows the barcode's bars as they are when printed alone: nothing printed over
// them, nothing of a later card band covering them.
bool barsUncovered(const QImage &page, const PrintedPicture &barcode, qreal dpi)
{
    const QRect bars = dotsOf(barcode.box, dpi);
    QImage alone(bars.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(-bars.topLeft());
    painter.scale(dotsPerPixel(dpi), dotsPerPixel(dpi));
    painter.drawImage(barcode.box, barcode.image);
    painter.end();
    // The outermost dots mix with whatever lies beside the box.
    for (int y = 1; y < bars.height() - 1; ++y) {
        for (int x = 1; x < bars.width() - 1; ++x) {
            if ((qGray(alone.pixel(x, y)) < 128) !=
                (qGray(page.pixel(bars.left() + x, bars.top() + y)) < 128))
                return false;
        }
    }
    return true;
}

// What keeps a scanner from reading the barcode where the page printed it: bars off the paper or
// covered, or less than ten narrow bars of white paper on either side.
QString scanFault(const QImage &page, const PrintedPicture &barcode, qreal dpi)
{
    const QRect bars = dotsOf(barcode.box, dpi);
    if (!page.rect().contains(bars))
        return QStringLiteral("off the paper");
    if (!barsUncovered(page, barcode, dpi))
        return QStringLiteral("something printed over its bars");
    const qreal narrowBar = barcode.box.width() / barcode.image.width() * dotsPerPixel(dpi);
    const qreal needed = millimetres(kQuietModules * narrowBar, dpi);
    for (const int side : {-1, 1}) {
        const qreal clear = clearPaperBeside(page, bars, side, dpi);
        if (clear < needed)
            return QStringLiteral("%1 mm of white paper to its %2, %3 mm needed")
                .arg(clear, 0, 'f', 2)
                .arg(side < 0 ? QStringLiteral("left") : QStringLiteral("right"))
                .arg(needed, 0, 'f', 2);
    }
    return {};
}

// Each barcode picture once: the pictures of one card share their image.
QList<QImage> pictureImages(const QList<PrintedPicture> &pictures)
{
    QList<QImage> images;
    QSet<qint64> seen;
    for (const PrintedPicture &picture : pictures) {
        if (!seen.contains(picture.image.cacheKey())) {
            seen.insert(picture.image.cacheKey());
            images << picture.image;
        }
    }
    return images;
}

} // namespace

class TestSheetBarcodes : public QObject
{
    Q_OBJECT

    CardBank m_bank;
    CardPassword m_password;

    // What a scanner aimed at each barcode of the page reads, the page printed at 300 dpi.
    QStringList scannedPage(int modelCode, qint64 first, qint64 quantity, int page)
    {
        TestFolder home;
        const CardAuthenticator authenticator{m_bank, m_password, 1};
        PrintRun run(m_bank, authenticator, home.folder());
        QString error;
        const auto sheets = run.prepare({modelCode, first, quantity, {}}, {}, &error);
        if (!sheets || !sheets->form)
            return {error};
        ReportDocument document(*sheets->form, run.cardRows());
        const QImage sheet = document.renderPage(page, dotsPerPixel(kPrinterDpi));
        QStringList read;
        for (const PrintedPicture &picture : document.pagePictures(page))
            read << BarcodeReader::readImage(sheet.copy(dotsOf(picture.box, kPrinterDpi)));
        read.sort();
        return read;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!BarcodeReader::zbarimg().isEmpty(),
                 "zbarimg is missing: install zbar-tools (scripts/setup-deps --for-tests)");
        for (int card = 1; card <= 100; ++card)
            m_bank.setFace(card, BuiltInFaces::face(card));
    }

    void aCardsBarcodeCarriesItsNumberAndCode()
    {
        QCOMPARE(scannedPage(1, 5, 2, 1), QStringList{BarcodeReader::scannedForm(cardBarcodeDigits(6, {}))});
        QVERIFY(m_password.set("QUINA"));
        const QString withCode = cardBarcodeDigits(6, authCode(m_bank, m_password, 1, 6));
        QCOMPARE(withCode.size(), 12);
        QCOMPARE(scannedPage(2, 5, 2, 1), QStringList{withCode});
        m_password.clear();
    }

    // Both kit barcodes of a page name the page's kit; the last kit ends with the request.
    void aKitPageCarriesItsKit()
    {
        const QString kit = cardBarcodeDigits(26, {}) + cardBarcodeDigits(30, {});
        QCOMPARE(scannedPage(2525, 1, 30, 1), (QStringList{kit, kit}));
        const QString twelve = cardBarcodeDigits(13, {}) + cardBarcodeDigits(24, {});
        QCOMPARE(scannedPage(1212, 1, 24, 1), (QStringList{twelve, twelve}));
    }

    // Every barcode of the first page of each model, with each option that moves or adds one,
    // scans from the whole page at a printer's 300 and 200 dots per inch: on the paper, clear of
    // everything else printed by ten bars on either side, and not covered by anything.
    void everyBarcodeScansFromTheWholePage_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<bool>("twoPerSheet");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("password");

        const auto row = [](const char *name, int model, qint64 quantity, const QString &frames,
                            const QStringList &options = {}, bool twoPerSheet = false,
                            bool password = false) {
            QTest::newRow(name) << model << quantity << frames << twoPerSheet << options << password;
        };
        // The password lengthens a card's barcode from 7 digits to 12 in the same box: narrower
        // bars, which the coarser printer must still resolve.
        row("1", 1, 1, {});
        row("2 with code", 2, 1, {}, {}, false, true);
        row("3", 3, 1, {});
        row("4 with code", 4, 4, {}, {}, false, true);
        row("6", 6, 1, {});
        row("9", 9, 1, {});
        row("9 three numbers", 9, 1, {}, {"EditNN=3"}, false, true);
        // Six numbers under nine frames leave no room for the stub.
        row("9 six numbers", 9, 1, {}, {"EditNN=6", "CheckSC"});
        row("16 with code", 16, 1, {}, {}, false, true);
        row("16 two numbers", 16, 1, {}, {"EditNN=2", "CheckSC"});
        row("23 three a sheet", 23, 3, {"2"}, {"EditNN=2"}, false, true);
        row("23 two a sheet", 23, 2, {"2"}, {"EditNN=2"}, true);
        row("25", 25, 1, {});
        row("25 two a sheet", 25, 2, {}, {"Check2Cart"}, false, true);
        row("69 A4", 69, 2, {});
        row("69 A5", 69, 1, {}, {"A5"}, false, true);
        row("69 two numbers", 69, 1, {}, {"CheckSC", "CheckCanhoto"});
        row("1212", 1212, 12, {});
        row("2525", 2525, 25, {});
    }

    void everyBarcodeScansFromTheWholePage()
    {
        QFETCH(int, model);
        QFETCH(qint64, quantity);
        QFETCH(QString, frames);
        QFETCH(bool, twoPerSheet);
        QFETCH(QStringList, options);
        QFETCH(bool, password);

        if (password)
            QVERIFY(m_password.set("QUINA"));
        const auto forgetPassword = qScopeGuard([this] { m_password.clear(); });
        TestFolder home;
        const CardAuthenticator authenticator{m_bank, m_password, 1};
        PrintRun run(m_bank, authenticator, home.folder());
        QString error;
        const auto sheets = run.prepare({model, 1, quantity, frames, twoPerSheet}, {}, &error);
        QVERIFY2(sheets && sheets->form, qPrintable(error));
        if (const DesignerDescription *designer = designerForModel(model)) {
            DesignerLayout layout = loadDesignerLayout(*designer, home.folder()).layout;
            layout.startEmission(sheets->count, twoPerSheet);
            for (const QString &option : options) {
                if (option == QLatin1String("A5"))
                    layout.setTwoOnA4(false);
                else if (const qsizetype equals = option.indexOf(u'='); equals > 0) {
                    layout.setCountText(option.left(equals), option.mid(equals + 1));
                    layout.leaveCount(option.left(equals));
                } else
                    layout.tick(option, true);
            }
            composeSheets(layout, *sheets->form, {});
        }

        ReportDocument document(*sheets->form, run.cardRows());
        const QList<PrintedPicture> barcodes = document.pagePictures(0);
        QVERIFY(!barcodes.isEmpty());
        // What the barcodes say on their own, each on white paper: what the page must give back.
        const QList<QImage> images = pictureImages(barcodes);
        const QStringList expected = BarcodeReader::readEach(images);
        QCOMPARE(expected.size(), images.size());
        for (const qreal dpi : {kPrinterDpi, kCoarsePrinterDpi}) {
            const QImage page = document.renderPage(0, dotsPerPixel(dpi));
            for (const PrintedPicture &barcode : barcodes) {
                const QString fault = scanFault(page, barcode, dpi);
                QVERIFY2(fault.isEmpty(),
                         qPrintable(barcode.elementName + QStringLiteral(" at %1 dpi: ").arg(dpi) + fault));
            }
            QCOMPARE(BarcodeReader::readPage(page), expected);
        }
    }
};

QTEST_MAIN(TestSheetBarcodes)
#include "tst_sheetbarcodes.moc"
