#pragma once

#include "platform/report/ReportLayout.h"

// What a page holds, band by band and element by element in drawing order, as the report
// document walks it: the painter draws it, a test or a text dump reads it.
class ReportPageVisitor
{
public:
    virtual ~ReportPageVisitor() = default;
    // The band, its place on the page and its row; its elements follow.
    virtual void band(const BandPlacement &placement) = 0;
    // box: the element on the page, an auto-sized text's fitted to it (printedTextBox); font: its
    // own or the band's; text: what a text element shows.
    virtual void element(const ReportElement &element, const ReportFont &font, const QRectF &box,
                         const QString &text) = 0;
};
