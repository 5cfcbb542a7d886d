/*
 * Fills a sheet form's elements from the card row the report stands on. For every card it fills
 * the authentication line, the card's barcode on sheets without kits, and six copies of the
 * 25-number strip; kit sheets also get the prize mark, the kit's range text and the kit's barcode.
 * operator() is the band hook and skips bands with no row or no card number. It also skips a card
 * already filled into the same form. prizeMark and kitOf both work from the card's offset from the
 * request's first card, modulo the kit size.
 */
#include "emission/CardFaceFilling.h"

#include "carddata/AuthCode.h"
#include "carddata/BarcodeImage.h"
#include "carddata/CardNumbers.h"
#include "emission/SheetCardRows.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportForm.h"

#include <algorithm>

namespace {

const QStringList &cardBarcodeElements()
{
    // Every one of these picture elements gets the same card barcode.
    static const QStringList names = {"ImBarra", "ImB1", "ImB2", "ImB3", "ImB4", "ImB5", "ImB6"};
    return names;
}

void setText(ReportForm &form, const QString &name, const QString &text)
{
    // A form without the named element is left as it is.
    if (ReportElement *element = form.element(name))
        element->text = text;
}

void setPicture(ReportForm &form, const QString &name, const QImage &picture)
{
    if (ReportElement *element = form.element(name))
        element->picture = picture;
}

// Kit sheets fill each column top to bottom, so the kit's four prizes sit on the sheet's top-left
// two-by-two block: the first card, the one below it, the first of the next column, and the one
// below that.
int cardsPerColumn(int kitSize)
{
    // 12-card kits hold three cards per column, other kits five.
    return kitSize == 12 ? 3 : 5;
}

} // namespace

CardFaceFilling::CardFaceFilling(const CardAuthenticator &authenticator, KitRange kit)
    : m_authenticator(authenticator), m_kit(kit)
{
}

void CardFaceFilling::operator()(ReportForm &form, const BandPrint &print)
{
    // A band with no row has no card to fill.
    if (print.row < 0)
        return;
    bool isNumber = false;
    const qint64 card = print.rows.field(SheetCardRows::kCardNumber).toLongLong(&isNumber);
    if (!isNumber || (card == m_filledCard && &form == m_filledForm))
        return;
    m_filledCard = card;
    m_filledForm = &form;
    fillCard(form, print, card);
    // Kit elements are filled only on kit sheets and for a positive card number.
    if (m_kit.size > 0 && card > 0)
        fillKit(form, card);
}

QString CardFaceFilling::authenticationLine(const QString &formName, qint64 card) const
{
    // With authentication off, Form25Can shows a bare colon and every other form an empty line.
    if (!m_authenticator.isActive())
        return formName == QLatin1String("Form25Can") ? QStringLiteral(":") : QString();
    return QStringLiteral("Autenticação:") + m_authenticator.codeFor(int(card));
}

QString CardFaceFilling::numberStrip(const BandPrint &print)
{
    QStringList numbers;
    for (int place = 1; place <= 25; ++place)
        numbers << print.rows.field(QStringLiteral("N%1").arg(place)).toString();
    return numbers.join(QStringLiteral("  "));
}

QString CardFaceFilling::prizeMark(qint64 card) const
{
    // With kits of 25 from card 1, card 1 is place 0 (1º), card 2 is place 1 (3º), card 6 is place
    // 5 (2º) and card 7 is place 6 (4º). Any other place gets no mark.
    const qint64 place = (card - m_kit.firstCard) % m_kit.size;
    const int perColumn = cardsPerColumn(m_kit.size);
    if (place == 0)
        return QStringLiteral("1º prêmio");
    if (place == 1)
        return QStringLiteral("3º prêmio");
    if (place == perColumn)
        return QStringLiteral("2º prêmio");
    if (place == perColumn + 1)
        return QStringLiteral("4º prêmio");
    return {};
}

std::pair<qint64, qint64> CardFaceFilling::kitOf(qint64 card) const
{
    // With kits of 25 from card 1 and the request ending at 40, card 30 gives offset 4, so the kit
    // is 26 to 40, not 26 to 50.
    const qint64 first = card - (card - m_kit.firstCard) % m_kit.size;
    return {first, std::min(first + m_kit.size - 1, m_kit.lastCard)};
}

void CardFaceFilling::fillCard(ReportForm &form, const BandPrint &print, qint64 card)
{
    // The code also goes into the card's barcode digits.
    const QString code = m_authenticator.isActive() ? m_authenticator.codeFor(int(card)) : QString();
    setText(form, QStringLiteral("LabelSenha"), authenticationLine(form.name(), card));

    // Kit sheets carry the kit's barcode in the places other sheets give the card's.
    if (m_kit.size == 0) {
        const QImage barcode = barcodeImage(cardBarcodeDigits(card, code));
        for (const QString &name : cardBarcodeElements())
            setPicture(form, name, barcode);
    }
    const QString strip = numberStrip(print);
    // All six strip labels show the same numbers.
    for (int line = 1; line <= 6; ++line)
        setText(form, QStringLiteral("Linha%1").arg(line), strip);
}

void CardFaceFilling::fillKit(ReportForm &form, qint64 card)
{
    setText(form, QStringLiteral("LabelPremio"), prizeMark(card));
    const auto [first, last] = kitOf(card);
    // Laid out as a kit code, but for the kit as this request cuts it.
    const QString digits = kitDigits(first, last);
    const QImage barcode = barcodeImage(digits);
    setPicture(form, QStringLiteral("ImB1"), barcode);
    setPicture(form, QStringLiteral("ImB2"), barcode);
    // The range shown is the cut one, so a last short kit reads up to the request's end.
    setText(form, QStringLiteral("LabelInter"), QStringLiteral("Cartelas de %1 a %2").arg(first).arg(last));
    setText(form, QStringLiteral("LabelBarra"), digits);
}
