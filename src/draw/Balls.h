#pragma once

#include "platform/NumberInput.h"

#include <QString>
#include <QStringView>

#include <cstdlib>

// The 75 balls of the cage. A ball is shown, stored and compared as two digits ("07", "75").
namespace Balls {

inline constexpr int kCount = 75;

inline bool isBall(qint64 number)
{
    return number >= 1 && number <= kCount;
}

inline QString twoDigit(int number)
{
    return QString::number(number + 100).right(2);
}

// What the operator typed as a ball: a whole number, its sign dropped; anything else, and a number
// outside the cage, reads as 0, which is no ball. Read by the rules of every typed number: Qt's own
// conversion stops at a NUL character, so "7", a pasted NUL and any text after it read as ball 7.
inline int typedBall(QStringView text)
{
    const std::optional<qint64> number = parseWholeNumber(text);
    if (!number || *number < -kCount || *number > kCount)
        return 0;
    return int(std::abs(*number));
}

} // namespace Balls
