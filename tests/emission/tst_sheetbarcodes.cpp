#include "BarcodeReader.h"
#include "TestFolder.h"
#include "carddata/AuthCode.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "emission/PrintRun.h"
#include "platform/report/ReportDocument.h"

#include <QtTest>

// The printed sheets' barcodes read back by a scanner: each page rendered at a printer's 300 dots
// per inch, every barcode on it decoded.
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
        constexpr qreal dotsPerPixel = 300.0 / 96.0;
        const QImage sheet = document.renderPage(page, dotsPerPixel);
        QStringList read;
        for (const PrintedPicture &picture : document.pagePictures(page)) {
            const QRectF dots(picture.box.topLeft() * dotsPerPixel, picture.box.size() * dotsPerPixel);
            read << BarcodeReader::readImage(sheet.copy(dots.toAlignedRect()));
        }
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
        QCOMPARE(scannedPage(1, 5, 2, 1), QStringList{BarcodeReader::scannedForm(CardBarcodeDigits(6, {}))});
        QVERIFY(m_password.set("QUINA"));
        const QString withCode = CardBarcodeDigits(6, AuthCode(m_bank, m_password, 1, 6));
        QCOMPARE(withCode.size(), 12);
        QCOMPARE(scannedPage(2, 5, 2, 1), QStringList{withCode});
        m_password.clear();
    }

    // Both kit barcodes of a page name the page's kit; the last kit ends with the request.
    void aKitPageCarriesItsKit()
    {
        const QString kit = CardBarcodeDigits(26, {}) + CardBarcodeDigits(30, {});
        QCOMPARE(scannedPage(2525, 1, 30, 1), (QStringList{kit, kit}));
        const QString twelve = CardBarcodeDigits(13, {}) + CardBarcodeDigits(24, {});
        QCOMPARE(scannedPage(1212, 1, 24, 1), (QStringList{twelve, twelve}));
    }
};

QTEST_MAIN(TestSheetBarcodes)
#include "tst_sheetbarcodes.moc"
