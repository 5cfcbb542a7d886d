#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPaintDevice;
class QPainter;
class QRectF;

// One-line texts laid out and shaped once per text and font, then drawn exactly as
// QPainter::drawText(box, flags, text) draws them (the same line of the same layout at the same
// place). A page repeats the same few texts many times
// (a listing page holds 1,800 texts made of 75 two-digit numbers), and laying out and shaping each
// one again cost as much as writing it into the PDF.
//
// Only what QPainter would draw unchanged is taken: a left-to-right text and painter, a font
// without lines through or under its glyphs, a text on one line at the box's top with no tab,
// line break or length variants. Anything else is drawn by QPainter itself.
class ShapedTexts
{
public:
    // What painter.drawText(box, flags, text) draws, in the painter's font and pen.
    void draw(QPainter &painter, const QRectF &box, int flags, const QString &text);

private:
    QTextLine shapedLine(QPainter &painter, const QString &text);

    // The glyphs hold for one font on one device.
    QFont m_font;
    const QPaintDevice *m_device = nullptr;
    QHash<QString, std::shared_ptr<QTextLayout>> m_layouts;
};
