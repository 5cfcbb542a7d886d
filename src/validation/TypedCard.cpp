/*
 * Turns the raw text of a validation entry into a card number. trimEntry strips what surrounds the
 * entry, and readNumber turns a run of digits into a Card capped at kBeyondBank. readCardCode and
 * readBarcode split a typed code or a 12-digit barcode into its number and check part, testing it
 * with checkDigit or the authenticator. Both report what stops the entry as an optional notice or
 * outcome and write *card only on success. The six-zero field becomes card 1,000,000 through
 * isLastCardField.
 */
#include "validation/TypedCard.h"

#include "carddata/AuthCode.h"
#include "carddata/CardNumbers.h"

namespace TypedCard {

namespace {

bool isTrimmed(QChar c)
{
    // Anything at or below a space (tab, CR, LF included) counts as blank, and so does any other
    // control character.
    return c.unicode() <= u' ' || c.category() == QChar::Other_Control;
}

bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// More significant digits than this are above the bank whatever they say.
constexpr qsizetype kMostDigits = 7;
constexpr qsizetype kBarcodeNumberLength = 6;
constexpr qsizetype kBarcodeCodeStart = 7;

} // namespace

QStringView trimEntry(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // An entry of blanks only leaves begin at end and gives an empty view. For example,
    // "\t123\r\n" trims to "123".
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<Card> readNumber(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (!isDecimalDigit(c))
            return std::nullopt;
    }
    qsizetype firstSignificant = 0;
    // Leading zeros are skipped but the last digit is always kept, so "0042" reads as 42 typed
    // "42" and "000" as card 0 typed "0".
    while (firstSignificant < digits.size() - 1 && digits[firstSignificant] == u'0')
        ++firstSignificant;
    const QStringView significant = digits.sliced(firstSignificant);
    Card card{0, significant.toString()};
    // The length is tested before any summing, so a long paste cannot overflow. "12345678" (8
    // digits) becomes kBeyondBank at once, while 7 digits reach at most 9,999,999, which the cap
    // below brings down.
    if (significant.size() > kMostDigits) {
        card.number = kBeyondBank;
        return card;
    }
    for (QChar c : significant)
        card.number = card.number * 10 + (c.unicode() - u'0');
    if (card.number > kBeyondBank)
        card.number = kBeyondBank;
    return card;
}

bool isLastCardField(QStringView field, QChar digitAfter, QChar expectedDigit)
{
    return field == u"000000" && digitAfter == expectedDigit;
}

Card lastCard()
{
    return Card{kLastCard, QString::number(kLastCard)};
}

std::optional<Notice> readCardCode(QStringView code, const Notice &wrongDigit, Card *card)
{
    const QStringView numberPart = code.first(code.isEmpty() ? 0 : code.size() - 1);
    // The six zeros are tested before readNumber, which would read them as card 0. An empty code
    // skips this and fails readNumber, so code.back() is never reached on it.
    if (!code.isEmpty() && isLastCardField(numberPart, code.back(), checkDigit(kLastCard))) {
        *card = lastCard();
        return std::nullopt;
    }
    const std::optional<Card> read = readNumber(numberPart);
    if (!read)
        return ValidationNotice::notANumber(numberPart);
    // The check digit is computed from the number part as typed, leading zeros included.
    if (checkDigit(numberPart) != code.back())
        return wrongDigit;
    *card = *read;
    return std::nullopt;
}

std::optional<EntryOutcome> readBarcode(QStringView barcode, const CardAuthenticator &authenticator,
                                        Card *card)
{
    // Without the password nothing of the barcode is read. The barcode must hold at least
    // kBarcodeLength characters, because index 6 and the slice from 7 are taken unchecked.
    if (!authenticator.isActive())
        return EntryOutcome::notify(ValidationNotice::needsPassword());
    const QStringView numberPart = barcode.first(kBarcodeNumberLength);
    std::optional<Card> read = readNumber(numberPart);
    if (!read)
        return EntryOutcome::notify(ValidationNotice::notANumber(numberPart));
    // readNumber has already read the zeros as card 0. The seventh character then decides whether
    // they are lastCard or remain card 0.
    if (isLastCardField(numberPart, barcode[kBarcodeNumberLength], checkDigit(kLastCard)))
        read = lastCard();
    // Card 0, the zeros followed by another digit, is an empty scan and is dropped without a
    // notice.
    if (read->number == 0)
        return EntryOutcome::ignore();
    const QString code = authenticator.codeFor(int(read->number));
    // An empty code is blamed on the issuer number when that number is not valid, otherwise on the
    // card having no face.
    if (code.isEmpty() && !isValidIssuerNumber(authenticator.issuerNumber))
        return EntryOutcome::notify(ValidationNotice::noCodeUnderIssuer(authenticator.issuerNumber));
    if (code.isEmpty())
        return EntryOutcome::notify(ValidationNotice::noCodeWithoutFace(read->number));
    // Only characters from index 7 onward are compared. The check digit at index 6 is not
    // examined.
    if (code != barcode.sliced(kBarcodeCodeStart))
        return EntryOutcome::notify(ValidationNotice::authCodeMismatch(code));
    *card = *read;
    return std::nullopt;
}

} // namespace TypedCard
