/*
 * Builds the two kit sheets, each a page header band built from a KitHeader followed by a card
 * band built from a KitCard. The two forms share every x position and element name. They differ
 * only in their tops, heights, cell sizes and font points, and in the page columns they lay the
 * card band across: four for the 12-card kit and five for the 25-card kit, both on A4 with no
 * margin.
 */
#include "emission/forms/CardGrid.h"
#include "emission/forms/FixedForms.h"

namespace sheetform {

namespace {

// The kit header: the buyer's lines, the kit's card range and digits with its barcode twice, and
// the days of the month twice. Both kit sheets hold the same elements at the same xs; the taller
// 12-card header moves them down.
struct KitHeader
{
    // All the tops below are millimetres from the header band's top, and height is the band's own
    // height.
    qreal height;
    qreal nameTop;
    qreal cityTop;
    qreal rangeTop;
    // This is the point size for the two range labels, LabelInter and LabelBarra.
    qreal rangePoints;
    qreal barcodeTop;
    qreal addressTop;
    qreal markTop;
    qreal daysTop;
    qreal daysAgainTop;
    qreal ruleTop;
};

QString dayNumbers()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QString::number(day);
    return days.join(QStringLiteral("  "));
}

ReportBandDescription kitHeader(const KitHeader &h)
{
    const ReportFont font = arial(12);
    const ReportFont range = arial(h.rangePoints);
    Elements elements;
    // Boxes here are full rectangles, so their heights are fixed rather than taken from
    // lineHeightMm; only the tops differ between the two kits.
    elements << label(QStringLiteral("LabelNome"), {10.1, h.nameTop, 183.9, 5.3},
                      QStringLiteral(
                          "Nome:___________________________________________ Vend:________________________"),
                      font)
             << label(QStringLiteral("LabelEnd"), {8.7, h.cityTop, 109.0, 6.3},
                      QStringLiteral(" Cidade:_______________________________________"), font)
             << label(QStringLiteral("LabelFone"), {119.1, h.cityTop, 79.1, 5.3},
                      QStringLiteral("Telefone:__________________________"), font)
             << label(QStringLiteral("LabelInter"), {10.1, h.rangeTop, 45.0, 4.5}, QString(), range)
             << label(QStringLiteral("LabelBarra"), {169.6, h.rangeTop, 22.5, 4.5}, QString(), range)
             // Both barcodes stand clear of the address line between them by more than the ten
             // narrow bars of white paper a scanner needs.
             << picture(QStringLiteral("ImB2"), {8.4, h.barcodeTop, 38.4, 13.0})
             << picture(QStringLiteral("ImB1"), {166.5, h.barcodeTop, 37.0, 13.0})
             << label(QStringLiteral("QRLabel1"), {49.7, h.addressTop, 114.6, 5.3},
                      QStringLiteral("Endereço:________________________________________"), font)
             << label(QStringLiteral("QRLabel2"), {190.5, h.markTop, 6.9, 11.9}, QStringLiteral("P"),
                      arial(28, true))
             << label(QStringLiteral("QRLabel4"), {9.5, h.daysTop, 190.0, 5.0}, dayNumbers(), font)
             << label(QStringLiteral("QRLabel3"), {9.5, h.daysAgainTop, 190.0, 5.0}, dayNumbers(), font)
             << ReportElementDescription{.kind = ReportElement::Kind::Shape,
                                         .name = QStringLiteral("QRShape31"),
                                         .box = {2.4, h.ruleTop, 203.7, 0.8},
                                         .shape = ReportElement::ShapeKind::HorizontalLine};
    // The header band's Arial 10 font is only a default; every element here carries its own font.
    return pageHeader(h.height, elements);
}

// A kit card: its prize mark above the grid, "Cota:" and the card number (no check digit) below.
struct KitCard
{
    qreal height;
    // This font is handed to cardBand, which recolours it red, and it applies to all 25 number
    // cells.
    ReportFont numbers;
    ReportFont prizeFont;
    QPointF prizeAt;
    CardGrid grid;
    NumberBlock number;
};

ReportBandDescription kitCard(const KitCard &c)
{
    Elements elements;
    // The prize label is 30 mm wide and starts empty.
    elements << label(QStringLiteral("LabelPremio"), c.prizeAt, 30, QString(), c.prizeFont)
             << cardGrid(c.grid) << numberBlock(c.number);
    // The card band has no outline; the grid's own frame draws the border.
    return cardBand(c.height, c.numbers, Outline::None, elements);
}

} // namespace

ReportFormDescription formCar12D()
{
    const KitHeader header{.height = 69.6,
                           .nameTop = 13.5,
                           .cityTop = 28.8,
                           .rangeTop = 36.0,
                           .rangePoints = 12,
                           .barcodeTop = 41.5,
                           .addressTop = 45.0,
                           .markTop = 20.4,
                           .daysTop = 55.6,
                           .daysAgainTop = 64.3,
                           .ruleTop = 61.9};
    // The last column ends at 39.4 + 6.6 = 46.0, inside the frame's right edge at 47.7. The title
    // rule lies at 20.4 − (28.8 − 20.4 − 6.6) / 2 = 19.5. The number block has no digitX, so no
    // check digit is shown after the 15.6 mm number.
    const KitCard card{.height = 72.5,
                       .numbers = arial(14, true),
                       .prizeFont = arial(12, true),
                       .prizeAt = {4.5, 5.6},
                       .grid = {.frameName = QStringLiteral("QRShape1"),
                                .frame = {4.0, 10.6, 43.7, 52.9},
                                .cell = {6.6, 6.6},
                                .columns = {5.3, 14.0, 22.2, 31.0, 39.4},
                                .rows = {20.4, 28.8, 37.8, 46.6, 55.3},
                                .titleTop = 11.6},
                       .number = {.caption = QStringLiteral("Cota:"),
                                  .captionAt = {8.7, 64.0},
                                  .numberAt = {29.4, 64.0},
                                  .numberWidth = 15.6,
                                  .font = arial(12)}};
    // A zero margin and four page columns carry the single card band four times across the page.
    return sheetForm(QStringLiteral("FormCar12D"), a4(0, 4), {kitHeader(header), kitCard(card)});
}

ReportFormDescription formCar25D()
{
    const KitHeader header{.height = 55.8,
                           .nameTop = 7.1,
                           .cityTop = 21.7,
                           .rangeTop = 26.7,
                           .rangePoints = 10,
                           .barcodeTop = 31.0,
                           .addressTop = 36.8,
                           .markTop = 13.0,
                           .daysTop = 44.2,
                           .daysAgainTop = 50.8,
                           .ruleTop = 49.7};
    // The prize label's top at −0.5 mm lies just above the band's top. Here the title rule lies at
    // 9.8 − (16.4 − 9.8 − 5.3) / 2 = 9.15, and the first column rule at (4.8 + 5.8 + 11.6) / 2 =
    // 11.1.
    const KitCard card{.height = 46.3,
                       .numbers = arial(12, true),
                       .prizeFont = arial(10, true),
                       .prizeAt = {4.5, -0.5},
                       .grid = {.frameName = QStringLiteral("QRShape1"),
                                .frame = {4.2, 3.4, 33.9, 38.6},
                                .cell = {5.8, 5.3},
                                .columns = {4.8, 11.6, 18.3, 24.9, 31.2},
                                .rows = {9.8, 16.4, 23.3, 30.2, 36.5},
                                .titleTop = 4.0,
                                .titlePoints = 12},
                       .number = {.caption = QStringLiteral("Cota:"),
                                  .captionAt = {4.5, 41.8},
                                  .numberAt = {24.1, 41.8},
                                  .numberWidth = 12.7}};
    // Five page columns give five cards across each row.
    return sheetForm(QStringLiteral("FormCar25D"), a4(0, 5), {kitHeader(header), kitCard(card)});
}

} // namespace sheetform
