#include "carddata/CardNumbers.h"

QChar CheckDigit(QStringView digits)
{
    const QStringView text = digits.trimmed();
    int sum = 0;
    int weight = 2;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return {};
        sum += (c - u'0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int d = 11 - sum % 11;
    return QChar(d >= 10 ? u'0' : char16_t(u'0' + d));
}

QChar CheckDigit(qint64 number)
{
    int sum = 0;
    int weight = 2;
    for (qint64 rest = number < 0 ? -number : number; rest > 0; rest /= 10) {
        sum += int(rest % 10) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int d = 11 - sum % 11;
    return QChar(d >= 10 ? u'0' : char16_t(u'0' + d));
}

bool isValidCardCode(QStringView code)
{
    if (code.size() < 2)
        return false;
    const QChar typed = code.back();
    const QChar expected = CheckDigit(code.first(code.size() - 1));
    return !expected.isNull() && typed == expected;
}

QString CardCode(qint64 card)
{
    return QString::number(card) + CheckDigit(card);
}

QString SixDigitField(qint64 card)
{
    return QString::number(card % 1'000'000).rightJustified(6, QLatin1Char('0'));
}

QString CardBarcodeDigits(qint64 card, const QString &authCode)
{
    return SixDigitField(card) + CheckDigit(card) + authCode;
}

QString KitCode(qint64 card, int kitSize)
{
    qint64 offset = card % kitSize;
    if (offset == 0)
        offset = kitSize;
    const qint64 first = card - offset + 1;
    const qint64 last = first + kitSize - 1;
    const QString firstField = SixDigitField(first);
    const QString lastField = SixDigitField(last);
    return firstField + CheckDigit(firstField) + lastField + CheckDigit(lastField);
}
