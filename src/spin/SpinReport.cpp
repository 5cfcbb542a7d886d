/*
 * Describes the printed list of the lucky spin as data. A page header band holds a frame, a grey
 * strip behind the column captions, the title and an empty label for the print date, and a detail
 * band binds four columns of each drawn card by field name. fillSpinList then puts the date into
 * that label by its name, so the name given here and the one looked up there must stay the same.
 */
#include "spin/SpinReport.h"

namespace {

// Shared by the column captions of the header and by the detail band, so the headings and the
// values line up in the same face and size.
const ReportFont kColumnFont = ReportFont::pixels(QStringLiteral("Consolas"), 24, true);
// Height of every caption and field box; the title (40) and the date label (20) change theirs
// after they are built.
constexpr qreal kLineHeight = 30;

// A static text element of height kLineHeight at the given place; the font comes from the band
// unless the caller sets one.
ReportElementDescription caption(const char *name, qreal left, qreal top, qreal width, const QString &text)
{
    return {.name = QString::fromLatin1(name), .box = {left, top, width, kLineHeight}, .text = text};
}

// A data text element bound to the column of the same name, and named with the "QRDBText" prefix.
// Its top is 6 inside each detail line of height 46.
ReportElementDescription field(const char *name, qreal left, qreal width, Qt::Alignment alignment)
{
    return {.kind = ReportElement::Kind::DataText,
            .name = QStringLiteral("QRDBText") + QLatin1String(name),
            .box = {left, 6, width, kLineHeight},
            .field = QString::fromLatin1(name),
            .alignment = alignment};
}

} // namespace

ReportFormDescription spinListFormDescription()
{
    ReportFormDescription form{.name = QStringLiteral("TFormRelGiro"),
                               .title = QStringLiteral("Giro da sorte")};
    form.page.paper = ReportPage::Paper::Letter;
    form.page.marginsMm = {10, 10, 10, 10};
    ReportElementDescription frame{.kind = ReportElement::Kind::Shape,
                                   .name = QStringLiteral("QRShape1"),
                                   .box = {0, 0, 738, 114},
                                   .fill = std::nullopt};
    // Listed after the frame, so it is drawn over it; it runs from 86 to 121, the bottom of the
    // header band, behind the captions placed at top 89.
    ReportElementDescription strip{.kind = ReportElement::Kind::Shape,
                                   .name = QStringLiteral("QRShape2"),
                                   .box = {1, 86, 738, 35},
                                   .penColor = QColor(192, 192, 192),
                                   .fill = QColor(192, 192, 192)};
    ReportElementDescription title = caption("QRLabel1", 17, 23, 400, QStringLiteral("Giro da Sorte"));
    title.box.setHeight(40);
    title.font = ReportFont::pixels(QStringLiteral("Arial"), 32, true);
    // Left empty here: fillSpinList finds it by "QRLabelEmissao" and writes the date at print
    // time.
    ReportElementDescription printed = caption("QRLabelEmissao", 598, 63, 140, {});
    printed.box.setHeight(20);
    printed.font = ReportFont::points(QStringLiteral("Arial"), 9);
    form.bands = {
        {.kind = ReportBand::Kind::PageHeader,
         .name = QStringLiteral("PageHeaderBand1"),
         .height = 121,
         .font = kColumnFont,
         .elements = {frame, strip, title, printed, caption("QRLabel2", 12, 89, 60, QStringLiteral("No.")),
                      caption("QRLabel3", 87, 89, 150, QStringLiteral("Cartela")),
                      caption("QRLabel4", 258, 89, 80, QStringLiteral("Lote")),
                      caption("QRLabel5", 341, 89, 100, QStringLiteral("Ordem"))}},
        {.kind = ReportBand::Kind::Detail,
         .name = QStringLiteral("DetailBand1"),
         .height = 46,
         .font = kColumnFont,
         .elements = {field("PremioRod", 6, 44, Qt::AlignLeft), field("Numero", 83, 106, Qt::AlignLeft),
                      field("Lote", 249, 62, Qt::AlignRight), field("Lan", 341, 64, Qt::AlignRight)}},
    };
    return form;
}

void fillSpinList(ReportForm &form, const QDate &printedOn)
{
    // The lookup must find the label built in spinListFormDescription; the day is written as
    // dd/MM/yyyy after the prefix.
    form.element(QStringLiteral("QRLabelEmissao"))->text =
        QStringLiteral("Emissão: ") + printedOn.toString(QStringLiteral("dd/MM/yyyy"));
}
