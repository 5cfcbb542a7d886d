#pragma once

#include "platform/report/ReportFont.h"
#include "platform/report/ReportPageVisitor.h"
#include "platform/report/ShapedTexts.h"

#include <optional>

class QPainter;

// Draws bands and elements with a painter whose coordinates are ReportPixel.
class ReportPainter : public ReportPageVisitor
{
public:
    explicit ReportPainter(QPainter &painter) : m_painter(painter) {}

    void band(const BandPlacement &placement) override;
    void element(const ReportElement &element, const ReportFont &font, const QRectF &box,
                 const QString &text) override;

private:
    void drawFrame(const ReportFrame &frame, const QRectF &rect);
    void drawText(const ReportElement &element, const ReportFont &font, const QRectF &box,
                  const QString &text);
    void drawShape(const ReportElement &element, const QRectF &box);
    void useFont(const ReportFont &font);

    QPainter &m_painter;
    std::optional<ReportFont> m_textFont; // the font and colour the painter holds for texts
    ShapedTexts m_shapedTexts;
};
