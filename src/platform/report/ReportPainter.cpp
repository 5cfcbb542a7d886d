#include "platform/report/ReportPainter.h"

#include "platform/report/ReportTextFit.h"

#include <QPainter>

void ReportPainter::band(const BandPlacement &placement)
{
    if (placement.band->background)
        m_painter.fillRect(placement.rect, *placement.band->background);
    drawFrame(placement.band->frame, placement.rect);
}

void ReportPainter::element(const ReportElement &element, const ReportFont &font, const QRectF &box,
                            const QString &text)
{
    switch (element.kind) {
    case ReportElement::Kind::Label:
    case ReportElement::Kind::DataText:
    case ReportElement::Kind::Memo:
        drawText(element, font, box, text);
        break;
    case ReportElement::Kind::Shape:
        drawShape(element, box);
        break;
    case ReportElement::Kind::Picture:
        if (!element.picture.isNull())
            m_painter.drawImage(box, element.picture);
        drawFrame(element.frame, box);
        break;
    }
}

// Frame lines lie inside the box, as a band's or label's outline always has.
void ReportPainter::drawFrame(const ReportFrame &frame, const QRectF &rect)
{
    if (!frame.any() || frame.width <= 0)
        return;
    const qreal half = frame.width / 2;
    const QRectF r = rect.adjusted(half, half, -half, -half);
    m_painter.save();
    m_painter.setPen(QPen(frame.color, frame.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (frame.left)
        m_painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.top)
        m_painter.drawLine(r.topLeft(), r.topRight());
    if (frame.right)
        m_painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.bottom)
        m_painter.drawLine(r.bottomLeft(), r.bottomRight());
    m_painter.restore();
}

void ReportPainter::drawText(const ReportElement &element, const ReportFont &font, const QRectF &box,
                             const QString &text)
{
    if (element.background)
        m_painter.fillRect(box, *element.background);
    useFont(font);
    m_shapedTexts.draw(m_painter, box, textLayoutFlags(element), text);
    drawFrame(element.frame, box);
}

// A listing page sets the same font on every one of its 1,800 texts: set only a change, so the
// page description does not repeat the font and colour for each. Everything else this painter
// draws keeps its pen inside save() and restore(), so the text font and colour stay as set here.
void ReportPainter::useFont(const ReportFont &font)
{
    if (m_textFont && *m_textFont == font)
        return;
    m_textFont = font;
    m_painter.setFont(toQFont(font, m_painter.device()));
    m_painter.setPen(font.color);
}

void ReportPainter::drawShape(const ReportElement &element, const QRectF &box)
{
    m_painter.save();
    const qreal pen = element.penWidth;
    if (pen > 0)
        m_painter.setPen(QPen(element.penColor, pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    else
        m_painter.setPen(Qt::NoPen);
    switch (element.shape) {
    case ReportElement::ShapeKind::Rectangle:
        m_painter.setBrush(element.fill ? QBrush(*element.fill) : QBrush(Qt::NoBrush));
        m_painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
        break;
    case ReportElement::ShapeKind::HorizontalLine:
        m_painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        break;
    case ReportElement::ShapeKind::VerticalLine:
        m_painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        break;
    }
    m_painter.restore();
}
