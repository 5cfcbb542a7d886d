/*
 * Builds the listing report as a ReportForm subclass, adding bands and elements directly instead
 * of describing them. It uses an A4 page with 10 mm margins, a framed Arial title band with the
 * program name and the heading, and a Courier New detail band. That band holds Numero, Digito and
 * the places N1 to N25.
 */
#include "exports/listing/TFormRel.h"

#include <array>

namespace {

// Left edges of the number places N1 to N25, 1/96 inch from the line's start.
constexpr std::array<int, 25> kNumberLefts = {97,  121, 146, 171, 196, 221, 246, 271, 296, 320, 345, 370, 395,
                                              420, 445, 470, 495, 519, 544, 569, 594, 619, 644, 669, 694};
constexpr int kLineHeight = 15;

}  // namespace

TFormRel::TFormRel() : ReportForm(QStringLiteral("TFormRel"))
{
    page().paper = ReportPage::Paper::A4;
    page().marginsMm = {10, 10, 10, 10};

    ReportBand &title = addBand(ReportBand::Kind::Title, QStringLiteral("TitleBand1"), 59);
    title.frame = ReportFrame::all();
    title.font = ReportFont::pixels(QStringLiteral("Arial"), 16);
    // add returns the new element, so its font is set in the same statement; the bold font
    // overrides the band's plain one.
    title
        .add(ReportElement::label(QStringLiteral("LabelSistema"), {8, 8, 300, 20},
                                  QStringLiteral("Quinara Pro")))
        .font = ReportFont::pixels(QStringLiteral("Arial"), 16, true);
    title.add(ReportElement::label(QStringLiteral("LabelRelacao"), {8, 32, 300, 20},
                                   QStringLiteral("Relação das cartelas")));

    ReportBand &detail = addBand(ReportBand::Kind::Detail, QStringLiteral("DetailBand1"), kLineHeight);
    detail.font = ReportFont::pixels(QStringLiteral("Courier New"), 12);
    // The number is right-aligned against the check digit, so the two read as 000001-9.
    detail
        .add(ReportElement::dataText(QStringLiteral("Numero"), {2, 0, 60, kLineHeight},
                                     QStringLiteral("Numero"), QStringLiteral("000000")))
        .alignment = Qt::AlignRight;
    detail.add(ReportElement::dataText(QStringLiteral("Digito"), {64, 0, 21, kLineHeight},
                                       QStringLiteral("Digito")));
    // Each place is named N1 to N25 and bound to the field of that name; N10, for example, starts
    // at 320.
    for (int field = 1; field <= int(kNumberLefts.size()); ++field) {
        const QString name = QStringLiteral("N%1").arg(field);
        detail.add(ReportElement::dataText(name, {qreal(kNumberLefts[size_t(field - 1)]), 0, 20, kLineHeight},
                                           name));
    }
}
