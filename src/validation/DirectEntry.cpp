/*
 * Turns the text of one direct-validation entry into an EntryOutcome. Empty text is ignored and
 * the keyword opens the import; otherwise the part before the hyphen is read as a barcode or a
 * typed code, and the optional part after it as a typed code. A notice from any reader stops the
 * entry at once, before the range is checked, so nothing is registered.
 */
#include "validation/DirectEntry.h"

#include "carddata/AuthCode.h"
#include "validation/TypedCard.h"

namespace {

constexpr qsizetype kHyphenSearch = 20; // the hyphen is looked for among the first 20 characters
constexpr qsizetype kEntryLength = 25;  // nothing after the 25th character counts

using TypedCard::Card;

} // namespace

EntryOutcome parseDirectEntry(const QString &text, const CardAuthenticator &authenticator)
{
    if (text.isEmpty())
        return EntryOutcome::ignore();
    if (text.toUpper() == QLatin1String("IMPORTAR"))
        return EntryOutcome::openImport();

    const QStringView entry(text);
    const qsizetype hyphen = entry.left(kHyphenSearch).indexOf(u'-');
    // Without a hyphen the first 19 characters make the first part; with "19-108" the hyphen is at
    // 2, so the first part is "19".
    const qsizetype firstPartEnd = hyphen >= 0 ? hyphen : kHyphenSearch - 1;
    const QStringView firstPart = TypedCard::trimEntry(entry.left(firstPartEnd));

    // This comes before the empty check, so with the authenticator active even an empty first part
    // gets the notice; only a full barcode passes.
    if (authenticator.isActive() && firstPart.size() != TypedCard::kBarcodeLength)
        return EntryOutcome::notify(ValidationNotice::needsAuthCode());
    if (firstPart.isEmpty())
        return EntryOutcome::ignore();

    Card first;
    if (firstPart.size() == TypedCard::kBarcodeLength) {
        if (auto stop = TypedCard::readBarcode(firstPart, authenticator, &first))
            return *stop;
    } else if (auto notice =
                   TypedCard::readCardCode(firstPart, ValidationNotice::wrongCheckDigit(), &first)) {
        return EntryOutcome::notify(*notice);
    }

    // The second part is always a typed card code; shorter than two characters it names no card.
    Card last;
    if (hyphen >= 0) {
        // The length kEntryLength - hyphen - 1 keeps the second part within the first 25
        // characters: with the hyphen at 2 it is mid(3, 22).
        const QStringView secondPart = TypedCard::trimEntry(entry.mid(hyphen + 1, kEntryLength - hyphen - 1));
        if (secondPart.size() >= 2) {
            if (auto notice = TypedCard::readCardCode(secondPart, ValidationNotice::wrongCheckDigit(), &last))
                return EntryOutcome::notify(*notice);
        }
    }

    // A first part that yields card number 0 registers nothing and shows no notice.
    if (first.number == 0)
        return EntryOutcome::ignore();
    // A second card below the first collapses the range to the first card alone.
    if (last.number < first.number)
        last = first;
    // This is checked after the collapse, so the notice names whichever end of the range lies
    // beyond the bank, as it was typed.
    if (first.number == TypedCard::kBeyondBank)
        return EntryOutcome::notify(ValidationNotice::noSuchCard(first.typed));
    if (last.number == TypedCard::kBeyondBank)
        return EntryOutcome::notify(ValidationNotice::noSuchCard(last.typed));
    return EntryOutcome::cards(int(first.number), int(last.number));
}
