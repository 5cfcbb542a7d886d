#include "exports/cartgraf/CartgrafRecord.h"

#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"

#include <algorithm>
#include <cstring>

namespace CartgrafRecord {

namespace {

char *put(char *out, char c)
{
    *out = c;
    return out + 1;
}

// The same six digits as sixDigitField (the last six of the number, card 1,000,000 being 000000),
// written in place: the whole bank is exported in about the time its bytes take to write, and a
// text per card would double that.
char *putSixDigitField(char *out, int card)
{
    int rest = card % 1'000'000;
    for (int i = 5; i >= 0; --i, rest /= 10)
        out[i] = char('0' + rest % 10);
    return out + 6;
}

// The card's authentication code, when it has one (five digits), else nothing.
struct CardCode
{
    char digits[5];
    bool present = false;
};

char *putCode(char *out, const CardCode &code)
{
    return code.present ? std::copy(code.digits, code.digits + 5, out) : out;
}

bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') <= 9;
}

// A number of the face as it stands in the bank. A damaged face could hold a semicolon or a line
// break that would shift every later column, so a number that is not made of digits is left empty.
char *putNumberField(char *out, std::string_view number)
{
    if (std::all_of(number.begin(), number.end(), isDigit)) {
        std::memcpy(out, number.data(), number.size());
        out += number.size();
    }
    return put(out, ';');
}

// The 25 number fields, straight from the face's stored digits. A short face leaves the rest
// empty rather than failing the export: the warning before the export already named such cards.
char *putNumbers(char *out, std::string_view face)
{
    constexpr size_t kLength = CardBank::kFaceLength;
    if (face.size() == kLength) {
        // The usual whole face is copied and checked in one pass; only a damaged one is redone
        // number by number.
        char *const start = out;
        bool digits = true;
        for (size_t at = 0; at < kLength; at += 2, out += 3) {
            digits &= isDigit(face[at]) & isDigit(face[at + 1]);
            out[0] = face[at];
            out[1] = face[at + 1];
            out[2] = ';';
        }
        if (digits)
            return out;
        out = start;
    }
    for (size_t at = 0; at < kLength; at += 2)
        out = putNumberField(out, at < face.size() ? face.substr(at, 2) : std::string_view());
    return out;
}

} // namespace

QByteArray headerLine(int cards)
{
    QByteArray line;
    for (int group = 0; group < cards; ++group) {
        const char letter = char('D' + group);
        // Only the first group was ever written with the accent; layouts made for these files
        // name the columns exactly so.
        const QByteArray digit = group == 0 ? QByteArray("D\xEDgito") : QByteArray("Digito");
        line += "Cartela" + QByteArray(1, letter) + ';' + digit + letter + ";CODBARRA3OF9" + letter + ';';
        for (int position = 1; position <= CardBank::kNumbersPerFace; ++position)
            line += letter + QByteArray::number(position) + ';';
        line += "Senha" + QByteArray(1, letter) + ';';
    }
    return line + "\r\n";
}

char *writeCard(char *out, int card, const CardBank &bank, const AuthCodeWriter &codes)
{
    const char checkDigit = checkDigitChar(quint32(card));
    // No code is formed for a card without a whole face, so such a card carries none.
    CardCode code;
    code.present = codes.write(card, code.digits);

    const char *const field = out;
    out = put(putSixDigitField(out, card), ';');
    out = put(put(out, checkDigit), ';');
    out = std::copy(field, field + 6, put(out, '*'));
    out = putCode(put(out, checkDigit), code);
    out = put(put(out, '*'), ';');
    out = putNumbers(out, bank.faceOf(card));
    return put(putCode(out, code), ';');
}

} // namespace CartgrafRecord
