#pragma once

#include <QString>
#include <QVariant>

// Applies a display format to a field value, as the data-bound texts of the forms show it. A
// format is digit places, "0" (always a digit, zero-padded) or "#" (a digit when there is one),
// with any other text before and after them: "000000" shows 1 as 000001. A number never loses
// digits to the format: 1000000 shows as 1000000. Values that are not whole numbers (a text
// field holding "-9" included), and every value under an empty format, show as their text.
QString applyDisplayFormat(const QVariant &value, const QString &format);
