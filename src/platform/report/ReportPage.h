#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

// Paper, orientation, margins and columns of a form. Columns share the printable width exactly,
// without gutters, so the sheet designs that print several cards across a page line up.
struct ReportPage
{
    enum class Paper
    {
        A4,
        A5,
        Letter,
        Custom
    };

    Paper paper = Paper::A4;
    QSizeF customSizeMm; // Custom paper: width and height as printed in Portrait; Landscape swaps them
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom
    int columns = 1;

    static ReportPage custom(QSizeF sizeMm, QMarginsF marginsMm = {10, 10, 10, 10});

    // The paper as it lies for printing, in millimetres and in ReportPixel.
    QSizeF sizeMm() const;
    QSizeF size() const;
    // The printable area and one column's width, ReportPixel from the paper's top-left corner.
    QRectF contentRect() const;
    qreal columnWidth() const;

    // Paper and orientation for a PDF writer or printer that is given the whole paper to draw on.
    QPageLayout pageLayout() const;
};
