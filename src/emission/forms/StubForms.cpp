/*
 * Builds A4 forms whose cards sit right of a side stub, in 55 bands outlined on top only with
 * 20-point bold numbers. form15Can, form20Can and form25Can share stubGridForm and differ only in
 * frame height, row tops, title top and number line. form5Dia sets five framed cells instead of a
 * grid.
 */
#include "emission/forms/CardGrid.h"
#include "emission/forms/FixedForms.h"

namespace sheetform {

namespace {

// The five-per-sheet cards: the side stub, then the card to the right of its rule, the background
// picture beside the card's numbers.
constexpr qreal kBandHeight = 55.0;
const ReportFont kNumbers = arial(20, true);

// Only frame, row tops and title top vary. Three, four or five rows over the fixed five columns
// give the 15, 20 and 25 numbers.
CardGrid stubGrid(QRectF frame, QList<qreal> rows, qreal titleTop)
{
    return {.frameName = QStringLiteral("QRShape1"),
            .frame = frame,
            .cell = {9.8, 8.7},
            .columns = {54.0, 66.9, 79.9, 92.9, 106.1},
            .rows = std::move(rows),
            .titleTop = titleTop,
            .titlePoints = 20};
}

ReportFormDescription stubGridForm(const QString &name, const CardGrid &grid, qreal numberTop)
{
    Elements card = sideStub();
    // The picture starts at 118.5, just right of the grid frame's end, 52.1 + 65.6 = 117.7.
    card << cardGrid(grid) << picture(QStringLiteral("Imagem"), {118.5, 1.1, 70.4, 52.9})
         << numberBlock(numberBlockAt(2, {88.6, numberTop})) << authenticationLine({52.7, numberTop});
    return sheetForm(name, a4(10, 1), {cardBand(kBandHeight, kNumbers, Outline::TopOnly, card)});
}

} // namespace

ReportFormDescription form15Can()
{
    return stubGridForm(QStringLiteral("Form15Can"),
                        stubGrid({52.1, 2.4, 65.6, 44.7}, {14.6, 25.4, 36.2}, 3.2), 47.6);
}

ReportFormDescription form20Can()
{
    return stubGridForm(QStringLiteral("Form20Can"),
                        stubGrid({52.1, 1.1, 65.6, 49.2}, {10.6, 20.4, 30.7, 40.7}, 1.6), 50.0);
}

ReportFormDescription form25Can()
{
    return stubGridForm(QStringLiteral("Form25Can"),
                        stubGrid({52.1, 1.1, 65.6, 49.2}, {10.1, 18.8, 26.7, 34.4, 42.3}, 1.6), 50.0);
}

ReportFormDescription form5Dia()
{
    // The card's diagonals, one number per column, each in a small frame of its own: an X.
    struct Stone
    {
        int field;
        QPointF frame;
        QPointF cell;
    };
    const Stone stones[] = {
        {1, {52.9, 9.0}, {54.8, 11.1}},   {7, {79.4, 9.0}, {81.0, 11.1}},   {13, {66.1, 21.7}, {68.0, 24.3}},
        {19, {52.9, 33.9}, {54.8, 36.5}}, {25, {79.4, 33.9}, {81.0, 36.5}},
    };
    Elements card = sideStub();
    int k = 0;
    // All five frames, named QRShape1 to QRShape5 by the pre-incremented k, are appended before
    // any cell. The cells therefore follow them in the list.
    for (const Stone &stone : stones)
        card << rectangle(QStringLiteral("QRShape%1").arg(++k), QRectF(stone.frame, QSizeF(13.5, 13.0)), 4);
    for (const Stone &stone : stones)
        card << numberCell(1, stone.field, QRectF(stone.cell, QSizeF(9.8, 8.7)));
    // The picture begins at 94.5, right of the last frame's edge, 79.4 + 13.5 = 92.9.
    card << picture(QStringLiteral("Imagem"), {94.5, 1.1, 94.2, 52.9}) << authenticationLine({52.7, 3.7})
         << numberBlock(numberBlockAt(2, {53.7, 47.6}));
    return sheetForm(QStringLiteral("Form5Dia"), a4(10, 1),
                     {cardBand(kBandHeight, kNumbers, Outline::TopOnly, card)});
}

} // namespace sheetform
