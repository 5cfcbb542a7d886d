/*
 * Builds the A4 forms of sheet models that print one card per band. formCar, formCar2 and formCar3
 * put a full-width picture in the page header. Their outlined band below holds one to three grids,
 * a number block, the authentication line and a lineStub with a second number block and barcode.
 * formCar4a6 swaps the grids for six number strips and moves picture and number into the header.
 * formCar10 lays twelve frames in one 292.1 band. Extra grids come from passing gridCopy the first
 * grid with a number, frame name, place and offset.
 */
#include "emission/forms/CardGrid.h"
#include "emission/forms/FixedForms.h"

namespace sheetform {

namespace {

// Most one-card sheets print their grids at 16 pt titles over 14 pt bold numbers.
const ReportFont kNumbers = arial(14, true);

} // namespace

ReportFormDescription formCar()
{
    // Columns start 1.8 inside the frame (68.8 to 70.6) and step about 10. The number block at
    // 151.1 and the authentication line at 2.6 share the 1.6 top above the grid.
    const CardGrid grid{.frameName = QStringLiteral("QRShape1"),
                        .frame = {68.8, 3.4, 50.5, 60.6},
                        .cell = {6.6, 6.6},
                        .columns = {70.6, 81.0, 90.8, 100.5, 110.6},
                        .rows = {15.1, 24.9, 34.7, 44.7, 55.3},
                        .titleTop = 4.8};
    Elements card = cardGrid(grid);
    // The stub's number ends at 164.8 + 13.8 = 178.6, the x of its check digit.
    card << numberBlock(numberBlockAt(1, {151.1, 1.6})) << authenticationLine({2.6, 1.6})
         << lineStub({.rule = {4.2, 66.7},
                      .number = {.k = 2,
                                 .captionAt = {151.6, 69.3},
                                 .numberAt = {164.8, 69.3},
                                 .numberWidth = 178.6 - 164.8,
                                 .digitX = 178.6},
                      .nameLine = {4.8, 71.4},
                      .barcode = {148.0, 75.4, 36.8, 14.8}});
    // The header picture runs from 0.8 to 0.8 + 176.2 = 177.0, the header's height.
    return sheetForm(QStringLiteral("FormCar"), a4(10, 1),
                     {pageHeader(177.0, {picture(QStringLiteral("Imagem"), {0.0, 0.8, 189.4, 176.2})}),
                      cardBand(93.4, kNumbers, Outline::AllSides, card)});
}

ReportFormDescription formCar2()
{
    const CardGrid first{.frameName = QStringLiteral("QRShape1"),
                         .frame = {30.2, 11.4, 50.5, 60.6},
                         .cell = {6.6, 6.6},
                         .columns = {32.0, 42.3, 52.1, 61.9, 72.0},
                         .rows = {23.5, 33.3, 43.1, 53.2, 63.8},
                         .titleTop = 13.2};
    Elements card = cardGrid(first);
    // 80.7 is the copy's left edge less the first frame's, 110.9 − 30.2. formCar10 computes this
    // argument as x − first.frame.left().
    card << cardGrid(gridCopy(first, 2, QStringLiteral("QRShape6"), {110.9, 11.4}, 80.7));
    // frameXs repeats both frame lefts so each prize mark (at 1.3) and prize text (at 6.6) stands
    // over its frame, whose top is 11.4. k starts at 1, so frameXs[k − 1] picks frame k.
    const qreal frameXs[] = {30.2, 110.9};
    for (int k = 1; k <= 2; ++k)
        card << prizeMark(k, {frameXs[k - 1], 1.3}, arial(10));
    for (int k = 1; k <= 2; ++k)
        card << prizeText(k, {frameXs[k - 1], 6.6}, 41.8, arial(10));
    card << numberBlock(numberBlockAt(1, {0.5, 69.8})) << authenticationLine({78.1, 71.4})
         << lineStub({.rule = {2.4, 75.9},
                      .number = numberBlockAt(2, {155.3, 78.6}),
                      .nameLine = {2.9, 80.7},
                      .barcode = {152.8, 84.1, 32.5, 14.8}});
    return sheetForm(QStringLiteral("FormCar2"), a4(10, 1),
                     {pageHeader(171.2, {picture(QStringLiteral("Imagem"), {0.3, 0.5, 189.4, 170.4})}),
                      cardBand(102.1, kNumbers, Outline::AllSides, card)});
}

ReportFormDescription formCar3()
{
    const CardGrid first{.frameName = QStringLiteral("QRShape1"),
                         .frame = {9.8, 10.3, 50.5, 60.6},
                         .cell = {6.6, 6.6},
                         .columns = {11.6, 22.0, 31.8, 41.5, 51.6},
                         .rows = {22.5, 32.3, 42.1, 52.1, 62.7},
                         .titleTop = 12.2};
    Elements card = cardGrid(first);
    // The third copy's 120.4 is its left edge less the first frame's, 130.2 − 9.8.
    card << cardGrid(gridCopy(first, 2, QStringLiteral("QRShape6"), {69.8, 10.3}, 60.1))
         << cardGrid(gridCopy(first, 3, QStringLiteral("QRShape21"), {130.2, 10.3}, 120.4));
    const qreal prizeXs[] = {9.8, 70.1, 130.4};
    for (int k = 1; k <= 3; ++k)
        card << prizeMark(k, {prizeXs[k - 1], 0.3}, arial(10));
    for (int k = 1; k <= 3; ++k)
        card << prizeText(k, {prizeXs[k - 1], 5.6}, 41.8, arial(10));
    card << numberBlock(numberBlockAt(1, {1.9, 71.2})) << authenticationLine({68.3, 71.2})
         << lineStub({.rule = {4.2, 75.9},
                      .number = numberBlockAt(2, {154.0, 78.6}),
                      .nameLine = {4.8, 80.7},
                      .barcode = {150.6, 84.9, 34.4, 14.8}});
    return sheetForm(QStringLiteral("FormCar3"), a4(10, 1),
                     {pageHeader(167.7, {picture(QStringLiteral("Imagem"), {0.3, 0.5, 189.4, 167.0})}),
                      cardBand(101.6, kNumbers, Outline::AllSides, card)});
}

ReportFormDescription formCar4a6()
{
    Elements header;
    // The element name LabelSite must stay unchanged. setPrintedWebAddress finds the label by that
    // name and leaves the form as it is when it is absent. With picture, number and authentication
    // in the header, the band keeps only strips and stub.
    header << picture(QStringLiteral("Imagem"), {0.5, 0.5, 188.9, 170.9})
           << numberBlock(numberBlockAt(1, {158.5, 172.0}))
           << authenticationLine({85.2, 172.2})
           // The installation's web address, set by the print run (setPrintedWebAddress).
           << label(QStringLiteral("LabelSite"), {1.9, 172.2}, 80, QString(), arial(8));

    Elements card;
    // Strips stand 11.1 apart, from 3.2 to 58.7. Each has its prize mark at x 0.5, left of the
    // strip's 14.6 start.
    const qreal lineTops[] = {3.2, 14.3, 25.4, 36.5, 47.6, 58.7};
    for (int k = 1; k <= 6; ++k) {
        // The strip grows to the width of the card's 25 numbers.
        ReportElementDescription strip =
            label(QStringLiteral("Linha%1").arg(k), {14.6, lineTops[k - 1]}, 174.0, QString(), arial(12));
        // autoSize is set on the description label() returns, before the strip, named Linha1 to
        // Linha6, is appended.
        strip.autoSize = true;
        card << strip << prizeMark(k, {0.5, lineTops[k - 1]}, arial(9));
    }
    card << lineStub({.rule = {4.2, 66.7},
                      .number = numberBlockAt(2, {152.4, 69.3}),
                      .nameLine = {4.8, 71.4},
                      .barcode = {149.2, 75.7, 35.7, 14.8}});
    // The strips print in their own font: the band's is there only for elements without one.
    return sheetForm(QStringLiteral("FormCar4a6"), a4(10, 1),
                     {pageHeader(177.0, header), cardBand(93.4, arial(12), Outline::AllSides, card)});
}

ReportFormDescription formCar10()
{
    const qreal frameXs[] = {16.5, 79.4, 141.3};
    const qreal frameYs[] = {19.3, 84.4, 150.5, 216.4};
    // Each frame is 50.8 × 56.9. Columns at 18.1, 28.3, 38.5, 48.7 and 58.9 step 10.2. Rows from
    // 29.6 to 68.0 step 9.6. All are written from the first frame's corner at (16.5, 19.3).
    const CardGrid first{.frameName = QStringLiteral("Quadro1"),
                         .frame = {frameXs[0], frameYs[0], 50.8, 56.9},
                         .cell = {6.9, 6.9},
                         // 10.2 mm apart, the O column ends as far inside the frame as the B
                         // column starts: any wider and its numbers run into the frame's outline.
                         .columns = {16.5 + 1.6, 16.5 + 11.8, 16.5 + 22.0, 16.5 + 32.2, 16.5 + 42.4},
                         .rows = {19.3 + 10.3, 19.3 + 19.9, 19.3 + 29.5, 19.3 + 39.1, 19.3 + 48.7},
                         .titleTop = 19.3 + 0.8};
    Elements card;
    int k = 0;
    // Frames are numbered row by row: the outer loop walks four tops, the inner three lefts. So
    // frame 4 sits at (16.5, 84.4) and frame 12 at (141.3, 216.4). Every frame, the first
    // included, is made by gridCopy, frame 1 with offset 0. Marks sit 7.7 and texts 4.5 above each
    // frame's top, e.g. 11.6 and 14.8 in the first row.
    for (const qreal y : frameYs) {
        for (const qreal x : frameXs) {
            ++k;
            card << prizeMark(k, {x, y - 7.7}, arial(8, true)) << prizeText(k, {x, y - 4.5}, 39.7, arial(8))
                 << cardGrid(gridCopy(first, k, QStringLiteral("Quadro%1").arg(k), {x, y},
                                      x - first.frame.left()));
        }
    }
    // The rectangle added after this spans x 68.0 to 200.8 and y 209.3 to 277.3. It covers frames
    // 11 and 12 of the fourth row (lefts 79.4 and 141.3, top 216.4) but not frame 10 at 16.5.
    card << numberBlock({.captionAt = {15.9, 274.6},
                         .numberAt = {31.8, 274.4},
                         .numberWidth = 12.7,
                         .font = arial(10, true)})
         << authenticationLine({159.3, 276.8});
    // Drawn last, over the frame places that a run with fewer frames leaves empty.
    card << rectangle(QStringLiteral("ShapeText"), {68.0, 209.3, 132.8, 68.0}, 0)
         << picture(QStringLiteral("Imagem"), {69.1, 211.4, 129.9, 64.3});
    // With no page header, the picture belongs to the single card band.
    return sheetForm(QStringLiteral("FormCar10"), a4(0, 1), {cardBand(292.1, kNumbers, Outline::None, card)});
}

} // namespace sheetform
