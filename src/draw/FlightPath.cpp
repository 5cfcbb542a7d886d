#include "draw/FlightPath.h"

namespace FlightPath {

namespace {

// How much the picture grows at each step; ten steps make it 880 x 675.
constexpr double kWidthGrowth = 83.2;
constexpr double kHeightGrowth = 62.7;

} // namespace

QRect startBox(QPoint start)
{
    return QRect(start, QSize(kStartSide, kStartSide));
}

// Each step is rounded from the whole distance covered so far, never from the step before, so the
// rounding errors do not add up and the last step lands exactly on the final box. Halves round
// away from zero (qRound), upwards and leftwards alike.
std::array<QRect, kStepCount> steps(QPoint start)
{
    const double stepLeft = double(kFinalCorner.x() - start.x()) / kStepCount;
    const double stepTop = double(kFinalCorner.y() - start.y()) / kStepCount;
    std::array<QRect, kStepCount> boxes;
    for (int step = 1; step <= kStepCount; ++step) {
        boxes[step - 1] =
            QRect(start.x() + qRound(step * stepLeft), start.y() + qRound(step * stepTop),
                  kStartSide + qRound(step * kWidthGrowth), kStartSide + qRound(step * kHeightGrowth));
    }
    return boxes;
}

} // namespace FlightPath
