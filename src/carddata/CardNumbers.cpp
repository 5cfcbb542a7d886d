/*
 * Computes modulo-11 check digits for digit texts and for numbers, and builds every card and kit
 * code from them. Typed card codes are the number followed directly by its digit; they are
 * validated and parsed here, alone or as a range. Printed marks, card barcodes and kit codes share
 * the six-digit field.
 */
#include "carddata/CardNumbers.h"

#include "platform/NumberInput.h"

#include <algorithm>
#include <limits>

namespace {

// The digit for a weighted sum; the sum is 64-bit so that no text, however long, overflows it.
QChar checkDigitOfSum(qint64 sum)
{
    // For example, a sum of 2 (card 1) gives 9. A sum of 1 gives 10, and a sum of 0 or 11 gives
    // 11; both become '0'.
    const int d = 11 - int(sum % 11);
    return QChar(d >= 10 ? u'0' : char16_t(u'0' + d));
}

int nextWeight(int weight)
{
    return weight == 9 ? 2 : weight + 1;
}

} // namespace

QChar checkDigit(QStringView digits)
{
    const QStringView text = digits.trimmed();
    qint64 sum = 0;
    int weight = 2;
    // Walking from the right gives the last digit the weight 2, whatever the length of the text.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return {};
        sum += (c - u'0') * weight;
        weight = nextWeight(weight);
    }
    return checkDigitOfSum(sum);
}

char checkDigitChar(quint32 number)
{
    // A 32-bit number has at most ten digits: the weights from the right, without the branch.
    static constexpr quint32 kWeights[10] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3};
    // The largest sum is 9 × 49 = 441, far from 32-bit overflow. Number 0 adds nothing and gives
    // '0'. For example, card 10 gives 0×2 + 1×3 = 3, hence digit 8.
    quint32 sum = 0;
    for (const quint32 *weight = kWeights; number > 0; number /= 10, ++weight)
        sum += (number % 10) * *weight;
    const quint32 d = 11 - sum % 11;
    return d >= 10 ? '0' : char('0' + d);
}

QChar checkDigit(qint64 number)
{
    if (number < 0)
        return {};
    if (number <= std::numeric_limits<quint32>::max())
        return QLatin1Char(checkDigitChar(quint32(number)));
    // Same weights as the text form, so a number and its decimal text get the same digit.
    qint64 sum = 0;
    int weight = 2;
    for (qint64 rest = number; rest > 0; rest /= 10) {
        sum += (rest % 10) * weight;
        weight = nextWeight(weight);
    }
    return checkDigitOfSum(sum);
}

bool isValidCardCode(QStringView code)
{
    const QStringView text = code.trimmed();
    if (text.size() < 2)
        return false;
    const QStringView number = text.first(text.size() - 1);
    // The number runs straight into its check digit: "1 9" is no typed form.
    if (number.back().isSpace())
        return false;
    // checkDigit yields null for any non-digit, and a null never equals the last character.
    const QChar expected = checkDigit(number);
    return !expected.isNull() && text.back() == expected;
}

std::optional<qint64> cardOfCode(QStringView code)
{
    if (!isValidCardCode(code))
        return std::nullopt;
    const QStringView text = code.trimmed();
    return parseWholeNumber(text.first(text.size() - 1));
}

QString CardCode(qint64 card)
{
    if (card < 0)
        return {};
    return QString::number(card) + checkDigit(card);
}

std::optional<CardRange> parseCardRange(QStringView text)
{
    // Each side is trimmed and validated on its own, so blanks around the dash are accepted. A
    // second dash stays in the last part and fails its check.
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    const std::optional<qint64> first = cardOfCode(text.first(dash));
    const std::optional<qint64> last = cardOfCode(text.sliced(dash + 1));
    if (!first || !last)
        return std::nullopt;
    return CardRange{*first, *last};
}

QString sixDigitField(qint64 card)
{
    // The modulo keeps six digits for numbers above 999,999: 1,234,567 gives "234567".
    return QString::number(card % 1'000'000).rightJustified(6, QLatin1Char('0'));
}

QString printedCardMark(qint64 card)
{
    return sixDigitField(card) + QLatin1Char('-') + checkDigit(card);
}

QString cardBarcodeDigits(qint64 card, const QString &authCode)
{
    return sixDigitField(card) + checkDigit(card) + authCode;
}

QString kitCode(qint64 card, int kitSize)
{
    if (card < 1 || kitSize < 1)
        return {};
    // The offset is the card's 1-based place within its kit. For example, with kits of 25, card 30
    // gives 5, so the kit runs 26 to 50; card 25 gives 0, which becomes 25, so its kit starts at
    // 1.
    qint64 offset = card % kitSize;
    if (offset == 0)
        offset = kitSize;
    const qint64 first = card - offset + 1;
    // The last kit of twelve runs past the bank; its sheet names it up to the bank's last card.
    constexpr qint64 kBankLastCard = 1'000'000;
    const qint64 last = first + kitSize - 1;
    // With kits of twelve, the last kit starts at 999,997 and would end at 1,000,008, so it is cut
    // to 1,000,000. Kits starting above the bank keep their full end.
    return kitDigits(first, first <= kBankLastCard ? std::min(last, kBankLastCard) : last);
}

QString kitDigits(qint64 firstCard, qint64 lastCard)
{
    const QString firstField = sixDigitField(firstCard);
    const QString lastField = sixDigitField(lastCard);
    // Each check digit is taken from the padded six-digit text, not from the whole card number.
    return firstField + checkDigit(firstField) + lastField + checkDigit(lastField);
}
