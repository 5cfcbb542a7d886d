/*
 * Turns a CardGrid into named report elements: the frame, five titles, the title rule, four column
 * rules, the rules between rows, and the number cells. Every part's name carries k, so several
 * grids can share one band and later code can find each part by gridNumberName, gridRowRuleName or
 * gridColumnRuleName. gridCopy places the same grid for another card, moving its rows by the
 * frame's vertical offset and its columns by a separate shift.
 */
#include "emission/forms/CardGrid.h"

namespace sheetform {

namespace {

constexpr qreal kRulePen = 2;
constexpr qreal kTitleRulePen = 3;
const std::array<QString, 5> kTitleNames = {QStringLiteral("Lb"), QStringLiteral("Li"), QStringLiteral("Ln"),
                                            QStringLiteral("Lg"), QStringLiteral("Lo")};
const std::array<QString, 5> kTitles = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"),
                                        QStringLiteral("G"), QStringLiteral("O")};

} // namespace

Elements cardGrid(const CardGrid &g)
{
    const QString k = QString::number(g.k);
    Elements elements;
    elements << rectangle(g.frameName, g.frame, g.framePen);

    for (int column = 0; column < 5; ++column) {
        ReportElementDescription title =
            label(kTitleNames[size_t(column)] + k, {g.columns[size_t(column)], g.titleTop}, g.cell.width(),
                  kTitles[size_t(column)], arial(g.titlePoints, true));
        title.box.setHeight(g.cell.height());
        title.alignment = Qt::AlignHCenter;
        elements << title;
    }

    // The title rule sits above the first row as far as the rules between rows sit from theirs.
    const qreal rowGap = g.rows[1] - g.rows[0] - g.cell.height();
    const qreal titleRuleY = g.rows[0] - rowGap / 2;
    elements << horizontalRule(g.titleRuleName.isEmpty() ? QStringLiteral("RegraTitulo") + k
                                                         : g.titleRuleName,
                               {g.frame.left(), titleRuleY}, g.frame.width(), kTitleRulePen);
    for (int column = 1; column < 5; ++column) {
        // Each column rule lies midway between one cell's right edge and the next cell's left
        // edge, e.g. (5.3 + 6.6 + 14.0) / 2 = 12.95. It runs from the title rule down to the
        // frame's bottom.
        const qreal x = (g.columns[size_t(column - 1)] + g.cell.width() + g.columns[size_t(column)]) / 2;
        elements << verticalRule(gridColumnRuleName(g.k, column), {x, titleRuleY},
                                 g.frame.bottom() - titleRuleY, kRulePen);
    }
    for (qsizetype row = 1; row < g.rows.size(); ++row) {
        // A rule lies midway between consecutive rows, e.g. (20.4 + 6.6 + 28.8) / 2 = 27.9; n rows
        // give n − 1 rules.
        const qreal y = (g.rows[row - 1] + g.cell.height() + g.rows[row]) / 2;
        elements << horizontalRule(gridRowRuleName(g.k, int(row)), {g.frame.left(), y}, g.frame.width(),
                                   kRulePen);
    }

    for (int column = 0; column < 5; ++column) {
        // The place is 5·column + row + 1, so column I, row 0 is N6; a grid with three rows shows
        // N6..N8 in column I, skipping N9 and N10.
        for (qsizetype row = 0; row < g.rows.size(); ++row)
            elements << numberCell(g.k, 5 * column + int(row) + 1,
                                   QRectF(QPointF(g.columns[size_t(column)], g.rows[row]), g.cell));
    }
    return elements;
}

QString gridNumberName(int k, int place)
{
    return QStringLiteral("Dezena%1_N%2").arg(k).arg(place);
}

QString gridRowRuleName(int k, int rule)
{
    return QStringLiteral("RegraH%1_%2").arg(k).arg(rule);
}

QString gridColumnRuleName(int k, int rule)
{
    return QStringLiteral("RegraV%1_%2").arg(k).arg(rule);
}

CardGrid gridCopy(const CardGrid &grid, int k, const QString &frameName, QPointF frameAt, qreal columnShift)
{
    CardGrid copy = grid;
    copy.k = k;
    copy.frameName = frameName;
    // Cleared so the copy falls back to RegraTitulo with its own new k rather than keeping the
    // source grid's name.
    copy.titleRuleName.clear();
    copy.frame.moveTopLeft(frameAt);
    for (qreal &x : copy.columns)
        x += columnShift;
    // Rows and titles follow the frame's vertical move, while columns move by columnShift whatever
    // the frame's new x.
    const qreal down = frameAt.y() - grid.frame.top();
    for (qreal &y : copy.rows)
        y += down;
    copy.titleTop += down;
    return copy;
}

} // namespace sheetform
