/*
 * Parses whole numbers typed by the operator and words the message for text that is not one.
 */
#include "platform/NumberInput.h"

std::optional<qint64> parseWholeNumber(QStringView text)
{
    QStringView digits = text.trimmed();
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    // Eighteen digits at most keep the value below 10^18, inside qint64, so the loop cannot
    // overflow; " -0012 " gives -12.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

QString shortForMessage(QStringView text)
{
    constexpr qsizetype kShown = 30;
    // Texts over 30 characters keep their first 30 and an ellipsis.
    return text.size() > kShown ? text.left(kShown).toString() + QChar(0x2026) : text.toString();
}

QString notAWholeNumberMessage(QStringView text)
{
    return QStringLiteral("'%1' não é um número inteiro válido.").arg(shortForMessage(text));
}
