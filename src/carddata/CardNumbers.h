#pragma once

#include <QString>
#include <QStringView>

// How a card number is written, typed and carried by barcodes.

// Modulo-11 check digit of a text of decimal digits (blanks around it are ignored): the digits
// from the right are weighted 2, 3, ... 9, 2, 3, ...; the digit is 11 minus the sum modulo 11,
// "0" when that is 10 or 11. The empty text gives "0". A text holding anything but digits has
// no check digit: the result is a null QChar, which never equals a typed digit.
QChar CheckDigit(QStringView digits);
QChar CheckDigit(qint64 number);

// The typed form: all characters but the last are the card number, the last its check digit.
bool isValidCardCode(QStringView code);
// Card number followed directly by its check digit ("19" for card 1).
QString CardCode(qint64 card);

// The last six digits of the card number, zero-padded: 000001 for card 1, 000000 for 1,000,000.
QString SixDigitField(qint64 card);

// The digits of a card's barcode: six-digit field and check digit, then the authentication code
// when there is one (7 or 12 digits).
QString CardBarcodeDigits(qint64 card, const QString &authCode);

// The 14 digits naming the kit of 25 or 12 consecutive cards that holds the card: six-digit
// field and check digit of its first card, then of its last card.
QString KitCode(qint64 card, int kitSize);
