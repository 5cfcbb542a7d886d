#pragma once

#include <QRectF>

// Report geometry is kept in ReportPixel, 1/96 inch: the unit in which the forms' run-time
// positions have always been given. Page set-up and the forms' design sizes are millimetres.
inline constexpr qreal kReportPixelsPerInch = 96.0;
inline constexpr qreal kMillimetresPerInch = 25.4;

// An element moved to this left or top (476 mm from its band) lies beyond every page: it prints
// nowhere. The forms hide elements by moving them there.
inline constexpr int ParkedPosition = 1800;

constexpr qreal fromMm(qreal millimetres)
{
    return millimetres * kReportPixelsPerInch / kMillimetresPerInch;
}

// A box given in millimetres, as the forms' designs give them (x, y, width, height).
constexpr QRectF rectFromMm(qreal x, qreal y, qreal width, qreal height)
{
    return {fromMm(x), fromMm(y), fromMm(width), fromMm(height)};
}
