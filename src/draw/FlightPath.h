#pragma once

#include <QPoint>
#include <QRect>

#include <array>

// The flight of a drawn ball's picture: it leaves the ball's square as a small box and grows, in
// equal steps, into the large picture over the draw panel, whose top-left corner is kFinalCorner.
namespace FlightPath {

constexpr int kStepCount = 10;
constexpr int kStartSide = 48;
constexpr QPoint kFinalCorner{34, 0};

// The small box the picture starts as, its top-left corner at start.
QRect startBox(QPoint start);

// The picture's box after each step; the last one is the large picture, 880 x 675 at kFinalCorner.
std::array<QRect, kStepCount> steps(QPoint start);

} // namespace FlightPath
