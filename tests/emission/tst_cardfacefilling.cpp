/*
 * Tests the band hook that fills the card elements of the sheet forms. Each case builds a form
 * holding one of every element the hook writes, sets a CardFaceFilling hook on it, and walks
 * memory rows of card numbers and faces from the bank up to the card under test. The elements'
 * texts and pictures are then compared with the authentication line, barcodes made of six-digit
 * numbers and check digits, the repeated number strip, and kit marks. `initTestCase` fills the
 * bank once with built-in faces for cards 1 to 100, and `init` clears the password before each
 * test.
 */
#include "carddata/AuthCode.h"
#include "carddata/BarcodeImage.h"
#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "emission/CardFaceFilling.h"
#include "emission/SheetCardRows.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportForm.h"

#include <QtTest>

namespace {

// A form holding one of each element the filling writes, named as the sheet forms name them.
ReportForm fillingForm(const QString &name)
{
    ReportForm form(name);
    ReportBand &detail = form.addBand(ReportBand::Kind::Detail, QStringLiteral("DetailBand1"), 100);
    // Every label starts as "antes", so a label the hook leaves alone still holds that text.
    for (const char *text : {"LabelSenha", "Linha1", "Linha6", "LabelPremio", "LabelInter", "LabelBarra"})
        detail.add(ReportElement::label(QLatin1String(text), {0, 0, 50, 10}, QStringLiteral("antes")));
    for (const char *picture : {"ImBarra", "ImB1", "ImB2"})
        detail.add(ReportElement::image(QLatin1String(picture), {0, 0, 50, 10}));
    return form;
}

// Card rows whose numbers are the card's face in the bank, the whole card number where the sheets'
// rows give it to the filling.
MemoryRows cardRows(const CardBank &bank, qint64 first, qint64 last)
{
    // Column order is the card number, then N1 to N25, one per place on the card face.
    QStringList fields{SheetCardRows::kCardNumber};
    for (int place = 1; place <= 25; ++place)
        fields << QStringLiteral("N%1").arg(place);
    QList<QVariantList> rows;
    for (qint64 card = first; card <= last; ++card) {
        QVariantList row{card};
        // A face is 50 Latin-1 characters, two per place: place 0 takes characters 0–1 and place
        // 24 takes 48–49.
        const QString face = QString::fromLatin1(bank.faceOf(int(card)).data(), 50);
        for (int place = 0; place < 25; ++place)
            row << face.mid(place * 2, 2);
        rows << row;
    }
    return MemoryRows(fields, rows);
}

// Looks elements up by name and dereferences the result, so only names that `fillingForm` creates
// may be asked for.
struct Filled
{
    QString text(const char *name) const { return form.element(QLatin1String(name))->text; }
    QImage picture(const char *name) const { return form.element(QLatin1String(name))->picture; }
    ReportForm form;
};

} // namespace

class TestCardFaceFilling : public QObject
{
    Q_OBJECT

    CardBank m_bank;
    // Empty unless a test sets it, because `init` clears it before every test.
    CardPassword m_password;

    // The elements as the band of the card prints them, the rows walked from the first card on.
    Filled fill(const QString &formName, KitRange kit, qint64 first, qint64 last, qint64 card)
    {
        Filled filled{fillingForm(formName)};
        // The authenticator reads the same bank and password that the test uses to compute the
        // expected code.
        const CardAuthenticator authenticator{m_bank, m_password, 1};
        filled.form.setBandHook(CardFaceFilling(authenticator, kit));
        MemoryRows rows = cardRows(m_bank, first, last);
        const ReportBand &band = *filled.form.band(ReportBand::Kind::Detail);
        // Runs the hook on each row from the first up to the card's row, in order, as a report
        // would. For example, first 26 and card 31 run rows 0 to 5, and the elements are left as
        // the last run wrote them.
        for (int row = 0; row <= int(card - first); ++row) {
            rows.moveTo(row);
            filled.form.runBandHook({band, row, 1, 0, rows});
        }
        return filled;
    }

private slots:
    void initTestCase()
    {
        // Faces exist only for cards 1 to 100, which covers every card the rows below ask for (at
        // most 55).
        for (int card = 1; card <= 100; ++card)
            m_bank.setFace(card, BuiltInFaces::face(card));
    }
    void init() { m_password.clear(); }

    // Without a password the line is empty, but the 25-stones stub sheet prints its colon; the
    // barcode is the six-digit number and the check digit.
    void withoutPasswordTheCardCarriesSevenDigits()
    {
        // On the stub form the line keeps its colon even with no password; on `FormCar` it is
        // empty.
        const Filled stub = fill("Form25Can", {}, 5, 5, 5);
        QCOMPARE(stub.text("LabelSenha"), QString(":"));
        const Filled sheet = fill("FormCar", {}, 1, 9, 5);
        QCOMPARE(sheet.text("LabelSenha"), QString());
        // Seven characters: "000005" followed by card 5's check digit.
        const QImage expected = barcodeImage(QStringLiteral("000005") + checkDigit(qint64(5)));
        for (const char *name : {"ImBarra", "ImB1", "ImB2"})
            QCOMPARE(sheet.picture(name), expected);
    }

    void withPasswordTheCodeFollowsOnLineAndBarcode()
    {
        QVERIFY(m_password.set(QStringLiteral("QUINA")));
        // The five-character code for card 7 must appear both after the caption and at the end of
        // the barcode digits.
        const QString code = authCode(m_bank, m_password, 1, 7);
        QCOMPARE(code.size(), 5);
        for (const char *form : {"FormCar", "Form25Can"}) {
            const Filled filled = fill(QLatin1String(form), {}, 7, 7, 7);
            QCOMPARE(filled.text("LabelSenha"), QStringLiteral("Autenticação:") + code);
            QCOMPARE(filled.picture("ImBarra"),
                     barcodeImage(QStringLiteral("000007") + checkDigit(qint64(7)) + code));
        }
    }

    // Every strip repeats the card's 25 numbers, two blanks apart.
    void theNumberStripRepeatsTheFace()
    {
        const Filled filled = fill("FormCar4a6", {}, 1, 1, 1);
        // This is card 1's built-in face, with two blanks after every number, the last one
        // included.
        const QString expected =
            "01  13  14  04  11  18  22  25  28  27  36  43  32  39  42  58  50  54  51  49  "
            "67  64  63  68  74";
        QCOMPARE(filled.text("Linha1"), expected);
        QCOMPARE(filled.text("Linha6"), expected);
    }

    void kitMarks_data()
    {
        QTest::addColumn<int>("kitSize");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("kitFirst");
        QTest::addColumn<int>("kitLast");
        // 25-card kits from card 26, 30 cards asked for, so the last card is 55. Cards 27, 31 and
        // 32 sit one, five and six places after the kit's first card, and card 51 opens a kit cut
        // short at 55.
        QTest::newRow("25: a kit's first card") << 25 << 26 << 30 << 26 << "1º prêmio" << 26 << 50;
        QTest::newRow("25: below the first") << 25 << 26 << 30 << 27 << "3º prêmio" << 26 << 50;
        QTest::newRow("25: right of the first") << 25 << 26 << 30 << 31 << "2º prêmio" << 26 << 50;
        QTest::newRow("25: below that") << 25 << 26 << 30 << 32 << "4º prêmio" << 26 << 50;
        QTest::newRow("25: no prize") << 25 << 26 << 30 << 28 << "" << 26 << 50;
        QTest::newRow("25: the short last kit") << 25 << 26 << 30 << 51 << "1º prêmio" << 51 << 55;
        // In 12-card kits, the "right" neighbour is three places after the first card (16), not
        // five.
        QTest::newRow("12: a kit's first card") << 12 << 13 << 12 << 13 << "1º prêmio" << 13 << 24;
        QTest::newRow("12: below the first") << 12 << 13 << 12 << 14 << "3º prêmio" << 13 << 24;
        QTest::newRow("12: right of the first") << 12 << 13 << 12 << 16 << "2º prêmio" << 13 << 24;
        QTest::newRow("12: below that") << 12 << 13 << 12 << 17 << "4º prêmio" << 13 << 24;
        QTest::newRow("12: no prize") << 12 << 13 << 12 << 15 << "" << 13 << 24;
    }

    // The kit's range, digits and barcode are those of the kit holding the card, cut at the
    // request's end; the kit sheets carry the kit's barcode, never the card's.
    void kitMarks()
    {
        QFETCH(int, kitSize);
        QFETCH(int, first);
        QFETCH(int, quantity);
        QFETCH(int, card);
        const qint64 last = first + quantity - 1;
        // The kit range passed to the hook is the size, the request's first card and the request's
        // last card.
        const Filled filled = fill("FormCar25D", {kitSize, first, last}, first, last, card);
        QTEST(filled.text("LabelPremio"), "mark");
        QFETCH(int, kitFirst);
        QFETCH(int, kitLast);
        QCOMPARE(filled.text("LabelInter"), QStringLiteral("Cartelas de %1 a %2").arg(kitFirst).arg(kitLast));
        // For example, the kit 26–50 gives "000026", 26's check digit, "000050" and 50's check
        // digit.
        const QString digits = QStringLiteral("%1%2%3%4")
                                   .arg(kitFirst, 6, 10, QLatin1Char('0'))
                                   .arg(checkDigit(qint64(kitFirst)))
                                   .arg(kitLast, 6, 10, QLatin1Char('0'))
                                   .arg(checkDigit(qint64(kitLast)));
        QCOMPARE(filled.text("LabelBarra"), digits);
        QCOMPARE(filled.picture("ImB1"), barcodeImage(digits));
        QCOMPARE(filled.picture("ImB2"), barcodeImage(digits));
        // The card barcode stays unset on kit sheets, because only the kit barcodes are drawn.
        QVERIFY(filled.picture("ImBarra").isNull());
    }
};

QTEST_MAIN(TestCardFaceFilling)
#include "tst_cardfacefilling.moc"
