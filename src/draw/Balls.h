#pragma once

#include <QString>

// The 75 balls of the cage. A ball is shown, stored and compared as two digits ("07", "75").
namespace Balls {

inline constexpr int kCount = 75;

inline bool isBall(qint64 number)
{
    return number >= 1 && number <= kCount;
}

inline QString TwoDigit(int number)
{
    return QString::number(number + 100).right(2);
}

} // namespace Balls
