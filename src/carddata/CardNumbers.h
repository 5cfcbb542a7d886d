#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How a card number is written, typed and carried by barcodes.

// Modulo-11 check digit of a text of decimal digits (blanks around it are ignored): the digits
// from the right are weighted 2, 3, ... 9, 2, 3, ...; the digit is 11 minus the sum modulo 11,
// "0" when that is 10 or 11. The empty text gives "0". A text holding anything but digits has
// no check digit: the result is a null QChar, which never equals a typed digit. Likewise for a
// negative number, whose decimal text is not made of digits.
QChar checkDigit(QStringView digits);
QChar checkDigit(qint64 number);
// The same digit as a character, for the hot paths that form a digit per card (exports of a
// million cards): no allocation, 32-bit arithmetic.
char checkDigitChar(quint32 number);

// The typed form: all characters but the last are the card number, the last its check digit,
// with no separator. Blanks around the whole text are ignored.
bool isValidCardCode(QStringView code);
// The card number of a typed form whose check digit is right; nothing otherwise.
std::optional<qint64> cardOfCode(QStringView code);
// Card number followed directly by its check digit ("19" for card 1); empty for a negative number.
QString CardCode(qint64 card);

// Two typed forms joined by "-": "19-108" names cards 1 to 10. The numbers come back as typed
// (the first may exceed the last); whether they are cards of the bank is the caller's rule.
struct CardRange
{
    qint64 first = 0;
    qint64 last = 0;
};
std::optional<CardRange> parseCardRange(QStringView text);

// The last six digits of the card number, zero-padded: 000001 for card 1, 000000 for 1,000,000.
QString sixDigitField(qint64 card);

// The card as its sheet prints it and the hall calls it: the six-digit field, "-" and the check
// digit of the whole card number. Card 1,000,000 reads "000000-3", never the "000000-0" that the
// check digit of its six zeros would give.
QString printedCardMark(qint64 card);

// The digits of a card's barcode: six-digit field and check digit, then the authentication code
// when there is one (7 or 12 digits).
QString cardBarcodeDigits(qint64 card, const QString &authCode);

// The 14 digits naming the kit of 25 or 12 consecutive cards that holds the card: six-digit
// field and check digit of its first card, then of its last card (at most card 1,000,000). Empty
// for a card number below 1 or a kit size below 1.
QString kitCode(qint64 card, int kitSize);
// The same 14 digits for a kit with the first and last card given, as a sheet cut short prints it.
// Each check digit is the six-digit field's own, so card 1,000,000 closes a kit as 000000 and 0,
// which is what the card check computes for the kit.
QString kitDigits(qint64 firstCard, qint64 lastCard);
