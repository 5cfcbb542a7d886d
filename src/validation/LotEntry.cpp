/*
 * Turns one trimmed lot entry into an EntryOutcome, choosing the reader by the entry's length.
 * Barcode-length entries go to TypedCard::readBarcode with the authenticator, 14-character entries
 * to readBlock, and any other length to readSingleCard. While the authenticator is active, only
 * barcode-length entries get past the first check. A card number of 0 gives Ignore rather than a
 * notice.
 */
#include "validation/LotEntry.h"

#include "carddata/AuthCode.h"
#include "carddata/CardNumbers.h"
#include "validation/TypedCard.h"

namespace {

// Two six-digit fields, each with its check digit: indexes 0–5 hold the first card, 6 its digit,
// 7–12 the last card and 13 its digit.
constexpr qsizetype kBlockLength = 14;
constexpr qsizetype kFieldLength = 6; // a card number in the barcode and block layouts

using TypedCard::Card;

// A six-digit card field followed by its check digit, as in a kit code.
std::optional<Notice> readCardField(QStringView field, QChar digit, const Notice &wrongDigit, Card *card)
{
    // On any failure the notice is returned and *card is left untouched; it is written only after
    // both the number and its check digit pass.
    const std::optional<Card> read = TypedCard::readNumber(field);
    if (!read)
        return ValidationNotice::notANumber(field);
    if (checkDigit(read->number) != digit)
        return wrongDigit;
    *card = *read;
    return std::nullopt;
}

EntryOutcome readBlock(QStringView block)
{
    Card first, last;
    if (auto notice = readCardField(block.first(kFieldLength), block[kFieldLength],
                                    ValidationNotice::wrongFirstCheckDigit(), &first))
        return EntryOutcome::notify(*notice);
    // The last field is sliced from index 7 for six characters, and its check digit sits at index
    // 13.
    if (auto notice = readCardField(block.sliced(kFieldLength + 1, kFieldLength), block[2 * kFieldLength + 1],
                                    ValidationNotice::wrongLastCheckDigit(), &last))
        return EntryOutcome::notify(*notice);
    // Both fields have already passed their checks here, yet a first card of 0 still drops the
    // whole block without a notice.
    if (first.number == 0)
        return EntryOutcome::ignore();
    // A kit that ends the bank closes on card 1,000,000's field and that field's own check digit.
    const QStringView lastField = block.sliced(kFieldLength + 1, kFieldLength);
    // When this holds, the last card becomes TypedCard::lastCard() rather than the number read
    // from the field.
    if (TypedCard::isLastCardField(lastField, block[2 * kFieldLength + 1], checkDigit(lastField)))
        last = TypedCard::lastCard();
    return EntryOutcome::cards(int(first.number), int(last.number));
}

EntryOutcome readSingleCard(QStringView code)
{
    Card card;
    if (auto notice = TypedCard::readCardCode(code, ValidationNotice::wrongCheckDigit(), &card))
        return EntryOutcome::notify(*notice);
    if (card.number == 0)
        return EntryOutcome::ignore();
    // A code that reads as kBeyondBank is refused, and the notice quotes the text as typed.
    if (card.number == TypedCard::kBeyondBank)
        return EntryOutcome::notify(ValidationNotice::noSuchCard(card.typed));
    return EntryOutcome::cards(int(card.number), int(card.number));
}

} // namespace

EntryOutcome parseLotEntry(const QString &text, const CardAuthenticator &authenticator)
{
    const QStringView entry = TypedCard::trimEntry(text);
    if (entry.isEmpty())
        return EntryOutcome::ignore();
    // Checked before the switch, so an active authenticator also rejects blocks and typed codes,
    // whatever they contain.
    if (authenticator.isActive() && entry.size() != TypedCard::kBarcodeLength)
        return EntryOutcome::notify(ValidationNotice::needsAuthCode());
    switch (entry.size()) {
    case TypedCard::kBarcodeLength: {
        Card card;
        // A returned outcome stops the entry as it is; otherwise the card fills a one-card range.
        if (auto stop = TypedCard::readBarcode(entry, authenticator, &card))
            return *stop;
        return EntryOutcome::cards(int(card.number), int(card.number));
    }
    case kBlockLength:
        return readBlock(entry);
    default:
        return readSingleCard(entry);
    }
}
