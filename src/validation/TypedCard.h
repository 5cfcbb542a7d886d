#pragma once

#include "validation/EntryOutcome.h"
#include "validation/ValidationNotice.h"

#include <QString>
#include <QStringView>

#include <optional>

struct CardAuthenticator;

// Reading the parts of what the operator typed or scanned into a validation entry.
namespace TypedCard {

// Stands for any card number above the bank (1 to 1,000,000), however many digits it has.
inline constexpr qint64 kBeyondBank = 1'000'001;

// Without the blanks and control characters around it (a scanner may add a line end).
QStringView trimEntry(QStringView text);

struct Card
{
    qint64 number = 0; // 0 to 1,000,000, or kBeyondBank
    QString typed;     // the number's digits without leading zeros, for notices
};

// Card 1,000,000 carries the six-digit field 000000 on paper, in its barcode and in kit codes, so
// six zeros read there name that card when the digit printed after them is the one that card gets
// there; otherwise they are card 0, an empty scan.
inline constexpr qint64 kLastCard = 1'000'000;
bool isLastCardField(QStringView field, QChar digitAfter, QChar expectedDigit);
Card lastCard();

// A number part: decimal digits only. Empty when the part is not a number (the notice to show is
// notANumber); a number above the bank of any length reads as kBeyondBank.
std::optional<Card> readNumber(QStringView digits);

// A typed card code: all characters but the last are the card number, the last its check digit.
// Returns the notice that stops the entry (not a number, or wrongDigit), or nothing when *card
// holds the card.
std::optional<Notice> readCardCode(QStringView code, const Notice &wrongDigit, Card *card);

inline constexpr qsizetype kBarcodeLength = 12;

// The 12 barcode digits of a card printed with an authentication code: characters 1-6 the card
// number, 7 its check digit (not examined: the code already vouches for the card), 8-12 the code.
// Returns what stops the entry (no password set, not a number, card 0, a code that does not
// match), or nothing when *card holds the card.
std::optional<EntryOutcome> readBarcode(QStringView barcode, const CardAuthenticator &authenticator,
                                        Card *card);

} // namespace TypedCard
