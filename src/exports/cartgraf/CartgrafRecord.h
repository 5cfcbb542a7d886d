#pragma once

#include <QByteArray>

class CardBank;
class AuthCodeWriter;

// The lines of a CARTGRAF file, as the Windows-1252 bytes the print shops' tools read. Every field
// is followed by a semicolon, every line by CR LF; no field can hold a semicolon, so nothing is
// quoted.
namespace CartgrafRecord {

inline constexpr int kFieldsPerCard = 29;
// Six-digit field, check digit, barcode text with a code, 25 two-digit numbers and the code, each
// with its semicolon.
inline constexpr int kMaxCardBytes = 7 + 2 + 15 + 25 * 3 + 6;
inline constexpr int kMaxCardsPerLine = 10;
inline constexpr int kMaxLineBytes = kMaxCardsPerLine * kMaxCardBytes + 2;

// The header for lines of `cards` cards (1 to 10), CR LF included: one group of 29 field names
// per card, lettered D to M.
QByteArray headerLine(int cards);

// Writes the 29 fields of the card at `out` (room for kMaxCardBytes) and returns the end.
// A card without a face gets empty number fields and no code: never another card's numbers.
char *writeCard(char *out, int card, const CardBank &bank, const AuthCodeWriter &codes);

} // namespace CartgrafRecord
