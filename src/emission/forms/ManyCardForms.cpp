/*
 * Builds the report forms of sheet models that print one card band with Outline::None. Each
 * function fills one element list: a background picture first (formCar66 has none), then a 5×5
 * grid from cardGrid, the card-number blocks and the authentication line. It passes that list to
 * sheetForm with the band height and band font. Positions are millimetres from the band's corner.
 * Only formCarDuasG sets a framePen and landscape paper.
 */
#include "emission/forms/CardGrid.h"
#include "emission/forms/FixedForms.h"

namespace sheetform {

// The picture ends at 0.5 + 145.3 = 145.8, inside the 146.1 band. The caption-less second number
// ends at 27.5 + 13.8 = 41.3, where its digit starts, just left of the ImBarra barcode at 47.6.
ReportFormDescription formCar4()
{
    Elements card;
    card << picture(QStringLiteral("Imagem"), {0.3, 0.5, 104.5, 145.3})
         << cardGrid({.frameName = QStringLiteral("Quadro1"),
                      .frame = {14.3, 33.3, 75.7, 77.5},
                      .cell = {10.8, 10.6},
                      .columns = {16.4, 31.5, 46.6, 61.6, 76.7},
                      .rows = {46.6, 59.8, 73.0, 86.3, 99.5},
                      .titleTop = 34.1,
                      .titlePoints = 26,
                      .titleRuleName = QStringLiteral("h1")})
         << numberBlock(numberBlockAt(1, {60.1, 111.1})) << authenticationLine({14.6, 111.1})
         << numberBlock({.k = 2,
                         .caption = QString(),
                         .numberAt = {27.5, 136.3},
                         .numberWidth = 41.3 - 27.5,
                         .digitX = 41.3})
         << picture(QStringLiteral("ImBarra"), {47.6, 134.1, 36.8, 6.9});
    return sheetForm(QStringLiteral("FormCar4"), a4(0, 2),
                     {cardBand(146.1, arial(24, true), Outline::None, card)});
}

ReportFormDescription formCar12()
{
    Elements card;
    // Leaves titlePoints and titleRuleName unset. Its number ends at 46.8 + 10.1 = 56.9, exactly
    // the digit's x.
    card << picture(QStringLiteral("Imagem"), {0.5, 0.8, 68.8, 69.3})
         << cardGrid({.frameName = QStringLiteral("QRShape1"),
                      .frame = {9.5, 6.3, 50.5, 57.7},
                      .cell = {6.6, 6.6},
                      .columns = {11.4, 21.7, 31.5, 41.3, 51.3},
                      .rows = {15.6, 25.4, 35.2, 45.2, 55.8},
                      .titleTop = 6.9})
         << authenticationLine({9.8, 64.3}, arial(8))
         << numberBlock({.caption = QString(),
                         .numberAt = {46.8, 64.3},
                         .numberWidth = 10.1,
                         .digitX = 56.9,
                         .font = arial(8)});
    // The picture ends at 0.8 + 69.3 = 70.1, within the 70.9 band.
    return sheetForm(QStringLiteral("FormCar12"), a4(0, 3),
                     {cardBand(70.9, arial(14, true), Outline::None, card)});
}

ReportFormDescription formCar40()
{
    Elements card;
    // The frame ends at 12.4 + 118.0 = 130.4, so the number block and authentication line at 131.5
    // sit just below it. Titles and band numbers are both 32 points.
    card << picture(QStringLiteral("Imagem"), {0.3, 0.8, 104.2, 145.0})
         << cardGrid({.frameName = QStringLiteral("QRShape1"),
                      .frame = {7.1, 12.4, 90.8, 118.0},
                      .cell = {16.1, 15.1},
                      .columns = {9.0, 26.7, 44.5, 62.2, 79.9},
                      .rows = {33.6, 53.7, 73.8, 93.9, 113.8},
                      .titleTop = 15.1,
                      .titlePoints = 32})
         << numberBlock(numberBlockAt(1, {61.6, 131.5})) << authenticationLine({14.8, 131.5});
    return sheetForm(QStringLiteral("FormCar40"), a4(0, 2),
                     {cardBand(146.1, arial(32, true), Outline::None, card)});
}

ReportFormDescription formCarDuasG()
{
    Elements card;
    // The picture's bottom, 0.5 + 208.8 = 209.3, equals the band height. The number ends at 102.7
    // + 25.1 = 127.8, 0.5 before the digit at 128.3. Caption, number and authentication line share
    // the 188.1 top and 20-point font.
    card << picture(QStringLiteral("Imagem"), {0.3, 0.5, 147.6, 208.8})
         << cardGrid({.frameName = QStringLiteral("QRShape1"),
                      .frame = {11.6, 17.7, 124.9, 170.7},
                      .cell = {22.2, 19.3},
                      .columns = {13.8, 38.6, 63.5, 88.4, 113.0},
                      .rows = {49.7, 78.1, 106.6, 134.9, 163.5},
                      .titleTop = 21.4,
                      .titlePoints = 48,
                      .framePen = 6})
         << numberBlock({.captionAt = {76.2, 188.1},
                         .numberAt = {102.7, 188.1},
                         .numberWidth = 25.1,
                         .digitX = 128.3,
                         .font = arial(20)})
         << authenticationLine({12.7, 188.1}, arial(20));
    // The only grid whose numbers are not bold.
    return sheetForm(QStringLiteral("FormCarDuasG"), a4(0, 2, QPageLayout::Landscape),
                     {cardBand(209.3, arial(48), Outline::None, card)});
}

ReportFormDescription formCar66()
{
    // No picture and no authentication line: these sheets carry the card number alone.
    Elements card;
    // The number block at 92.1 starts just under the frame's bottom, 8.2 + 83.6 = 91.8.
    card << cardGrid({.frameName = QStringLiteral("QRShape1"),
                      .frame = {9.8, 8.2, 85.7, 83.6},
                      .cell = {15.3, 12.7},
                      .columns = {10.8, 27.8, 45.0, 61.9, 79.1},
                      .rows = {22.8, 36.8, 50.8, 64.6, 78.1},
                      .titleTop = 9.0,
                      .titlePoints = 30})
         << numberBlock(numberBlockAt(1, {59.3, 92.1}));
    return sheetForm(QStringLiteral("FormCar66"), a4(0, 2),
                     {cardBand(97.9, arial(28, true), Outline::None, card)});
}

} // namespace sheetform
