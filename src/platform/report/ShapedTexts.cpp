/*
 * Draws one-line texts by laying each one out once in a QTextLayout and then reusing that layout's
 * line. Anything the reused line would not reproduce falls back to QPainter::drawText. draw first
 * checks drawnAsIs; only when that passes does shapedLine fetch or build the layout cached under
 * the text, and draw then places its line in the box. The cache holds only for the device and font
 * of the last call, and a change of either empties it before the next lookup.
 */
#include "platform/report/ShapedTexts.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// What QPainter changes in a text before laying it out, or draws in ways of its own.
bool hasSpecialCharacters(const QString &text)
{
    // A control character below 0x20 (a tab or line break among them) or the code point 0x9c sends
    // the text to QPainter.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x9c)
            return true;
    }
    return false;
}

bool drawnAsIs(const QPainter &painter, int flags, const QString &text)
{
    const QFont &font = painter.font();
    // Flags that wrap, place the text anywhere but the box's top, alter its characters or force
    // its direction; any one of them sends the text to QPainter.
    const int unsupported = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextShowMnemonic |
                            Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextJustificationForced |
                            Qt::TextForceRightToLeft | Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignJustify;
    // Every condition must hold, and an empty text is refused as well, so shapedLine is never
    // asked to lay out an empty string.
    return (flags & Qt::TextSingleLine) && (flags & Qt::TextDontClip) && !(flags & unsupported) &&
           painter.layoutDirection() != Qt::RightToLeft && !text.isRightToLeft() && !font.underline() &&
           !font.overline() && !font.strikeOut() && !text.isEmpty() && !hasSpecialCharacters(text);
}

} // namespace

QTextLine ShapedTexts::shapedLine(QPainter &painter, const QString &text)
{
    // Layouts shaped for another device or font would draw the wrong glyphs, so the whole cache is
    // dropped when either differs from the last call; a painter that alternates between two fonts
    // rebuilds its layouts each time.
    if (painter.device() != m_device || painter.font() != m_font) {
        m_layouts.clear();
        m_device = painter.device();
        m_font = painter.font();
    }
    // operator[] inserts a null pointer for a text not seen before, and the block below fills it.
    std::shared_ptr<QTextLayout> &layout = m_layouts[text];
    if (!layout) {
        // Laid out as QPainter lays out a one-line text: left-aligned in the painter's direction on
        // a line too long to wrap, its glyphs kept.
        layout = std::make_shared<QTextLayout>(text, m_font, m_device);
        layout->setCacheEnabled(true);
        QTextOption option = layout->textOption();
        option.setTextDirection(painter.layoutDirection());
        option.setAlignment(Qt::AlignLeft);
        layout->setTextOption(option);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout->endLayout();
    }
    return layout->lineAt(0);
}

void ShapedTexts::draw(QPainter &painter, const QRectF &box, int flags, const QString &text)
{
    if (!drawnAsIs(painter, flags, text)) {
        painter.drawText(box, flags, text);
        return;
    }
    const QTextLine line = shapedLine(painter, text);
    qreal left = box.left();
    // Right and centred alignment shift the line by the width the box has left over: in a box 100
    // wide, a line advancing 40 starts at left + 60 or left + 30; any other alignment starts at
    // the box's left edge.
    if (flags & Qt::AlignRight)
        left += box.width() - line.horizontalAdvance();
    else if (flags & Qt::AlignHCenter)
        left += (box.width() - line.horizontalAdvance()) / 2;
    // The line sits at (0, 0) in its layout, so drawing at the box's top puts the line's top
    // there.
    line.draw(&painter, QPointF(left, box.top()));
}
