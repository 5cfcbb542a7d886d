#pragma once

#include <QColor>
#include <QString>

class QFont;
class QPaintDevice;

// A font as the forms name it: family, size in points or in ReportPixel, style and colour.
struct ReportFont
{
    enum class Unit
    {
        Point,
        Pixel
    };

    QString family = QStringLiteral("Arial");
    qreal size = 10;
    Unit unit = Unit::Point;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    static ReportFont points(const QString &family, qreal size, bool bold = false);
    static ReportFont pixels(const QString &family, qreal size, bool bold = false);

    // Height of the font in ReportPixel.
    qreal pixelSize() const;

    bool operator==(const ReportFont &) const = default;
};

// The family that draws a form's family on this machine: the family itself when installed, else
// its metric-compatible stand-in (Arial: Liberation Sans; Courier New, Consolas, Lucida Console:
// Liberation Mono), so that texts keep the widths the forms were laid out for.
QString installedFamily(const QString &family);

// The QFont for painting on the device with a painter scaled to ReportPixel: its point size is
// chosen against the device's resolution so that the text is pixelSize() ReportPixel high.
QFont toQFont(const ReportFont &font, const QPaintDevice *device);
