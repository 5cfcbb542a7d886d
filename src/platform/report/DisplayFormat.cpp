/*
 * Turns a field value into display text by finding the run of digit places in the format and
 * padding the number's magnitude to the count of "0" places. The result is spliced, with its sign,
 * between the format's text before the first place and after the last.
 */
#include "platform/report/DisplayFormat.h"

#include <algorithm>

namespace {

bool isDigitPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Formats apply to number fields; a text field shows its text even when it holds digits.
bool isWholeNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString applyDisplayFormat(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return {};
    const QString plain = value.toString();
    if (format.isEmpty())
        return plain;
    if (!isWholeNumberType(value))
        return plain;
    const qlonglong number = value.toLongLong();

    // For example, format "Nº 000#" with 7: the places run from index 3 to 6 and hold three zeros,
    // so 7 becomes 007 and the result is "Nº 007".
    const qsizetype firstPlace = std::find_if(format.cbegin(), format.cend(), isDigitPlace) - format.cbegin();
    if (firstPlace == format.size())
        return format;
    qsizetype lastPlace = format.size() - 1;
    while (!isDigitPlace(format[lastPlace]))
        --lastPlace;
    const QStringView places = QStringView(format).mid(firstPlace, lastPlace - firstPlace + 1);
    const int zeroPlaces = int(places.count(QLatin1Char('0')));

    QString digits = QString::number(number);
    // The minus sign is taken off before padding and put back in front, so -5 under "000" shows as
    // -005 rather than 0-5.
    if (number < 0)
        digits.remove(0, 1);
    if (digits.size() < zeroPlaces)
        digits.prepend(QString(zeroPlaces - digits.size(), QLatin1Char('0')));
    if (number == 0 && zeroPlaces == 0)
        digits.clear();
    const QString sign = number < 0 ? QStringLiteral("-") : QString();
    return format.left(firstPlace) + sign + digits + format.mid(lastPlace + 1);
}
