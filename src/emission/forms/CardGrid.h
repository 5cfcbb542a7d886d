#pragma once

#include "emission/forms/FormParts.h"

#include <array>

namespace sheetform {

// One grid ("quadro") of a card: the frame, which carries the background colour, a row of five
// titles (B, I, N, G, O) under its top, a heavier rule under the titles, rules between the columns
// and rows, and the number cells, column B showing N1 .. N5 from the top, column I N6 .. N10, and so
// on. The cells take the band's font, so the number colour set on the band reaches them.
struct CardGrid
{
    int k = 1;         // grid k names its titles Lb<k> .. Lo<k> and its other parts with k
    QString frameName; // the name the print run fills the frame by
    QRectF frame;
    QSizeF cell;
    std::array<qreal, 5> columns{}; // left of each cell column
    // Top of each printed cell row; a grid printing fewer than five rows shows N1 .. N<rows> of
    // column B and the same rows of the other columns.
    QList<qreal> rows;
    qreal titleTop = 0;
    qreal titlePoints = 16;
    // The outline as printed, one pixel wider than the frame's pen: pen 3 prints 4 wide, pen 5 six.
    qreal framePen = 4;
    QString titleRuleName; // empty: RegraTitulo<k>
};

Elements cardGrid(const CardGrid &grid);

// The names grid k gives its parts, for whatever moves them after the form is made.
QString gridNumberName(int k, int place);    // the cell showing N<place>
QString gridRowRuleName(int k, int rule);    // rule 1 .. 4 between the rows, from the top
QString gridColumnRuleName(int k, int rule); // rule 1 .. 4 between the columns, from the left

// The same grid k at another frame, its columns moved by columnShift.
CardGrid gridCopy(const CardGrid &grid, int k, const QString &frameName, QPointF frameAt, qreal columnShift);

} // namespace sheetform
