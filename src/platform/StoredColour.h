#pragma once

#include <QColor>

// Colours are stored as blue * 65536 + green * 256 + red (255 is pure red, 16777215 white).
inline QColor colourFromStored(int stored)
{
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

inline int storedFromColour(const QColor &colour)
{
    return colour.blue() * 65536 + colour.green() * 256 + colour.red();
}
