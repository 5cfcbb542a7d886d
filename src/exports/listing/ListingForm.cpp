/*
 * Builds the listing report TFormRel as plain data: an A4 page with 10 mm margins, a framed title
 * band, and one detail band repeated for each row of the listing table. Each data field in the
 * line is bound to a field with the same name as the element. The listing table must therefore
 * have fields Numero, Digito and N1 to N25 for every place on the line to fill.
 */
#include "exports/listing/ListingForm.h"

#include <array>

namespace {

// Left edges of the number places N1 to N25, 1/96 inch from the line's start.
constexpr std::array<int, 25> kNumberLefts = {97,  121, 146, 171, 196, 221, 246, 271, 296, 320, 345, 370, 395,
                                              420, 445, 470, 495, 519, 544, 569, 594, 619, 644, 669, 694};
// Height of each detail line; every field on the line spans all of it.
constexpr int kLineHeight = 15;

ReportBandDescription titleBand()
{
    return {
        .kind = ReportBand::Kind::Title,
        .name = QStringLiteral("TitleBand1"),
        .height = 59,
        .font = ReportFont::pixels(QStringLiteral("Arial"), 16),
        .frame = ReportFrame::all(),
        .elements =
            {
                {.name = QStringLiteral("LabelSistema"),
                 .box = {8, 8, 300, 20},
                 .text = QStringLiteral("Quinara Pro"),
                 .font = ReportFont::pixels(QStringLiteral("Arial"), 16, true)},
                {.name = QStringLiteral("LabelRelacao"),
                 .box = {8, 32, 300, 20},
                 .text = QStringLiteral("Relação das cartelas")},
            },
    };
}

// A data text element bound to the field that has the element's own name.
ReportElementDescription field(const QString &name, const QRectF &box)
{
    return {.kind = ReportElement::Kind::DataText, .name = name, .box = box, .field = name};
}

ReportBandDescription lineBand()
{
    ReportBandDescription line{
        .kind = ReportBand::Kind::Detail,
        .name = QStringLiteral("DetailBand1"),
        .height = kLineHeight,
        .font = ReportFont::pixels(QStringLiteral("Courier New"), 12),
    };
    // The number is right-aligned against the check digit, so the two read as 000001-9.
    ReportElementDescription number = field(QStringLiteral("Numero"), {2, 0, 60, kLineHeight});
    // Pads the number to six digits, so card 1 prints as 000001.
    number.displayFormat = QStringLiteral("000000");
    number.alignment = Qt::AlignRight;
    line.elements << number << field(QStringLiteral("Digito"), {64, 0, 21, kLineHeight});
    // Adds one place for each entry of kNumberLefts, so 25 places, each 20 wide: N1 starts at 97
    // and N25 at 694.
    for (int place = 1; place <= int(kNumberLefts.size()); ++place)
        line.elements << field(QStringLiteral("N%1").arg(place),
                               {qreal(kNumberLefts[size_t(place - 1)]), 0, 20, kLineHeight});
    return line;
}

} // namespace

ReportFormDescription listingFormDescription()
{
    ReportFormDescription form{.name = QStringLiteral("TFormRel"),
                               .title = QStringLiteral("Listagem das cartelas"),
                               .bands = {titleBand(), lineBand()}};
    form.page.paper = ReportPage::Paper::A4;
    form.page.marginsMm = {10, 10, 10, 10};
    return form;
}
