/*
 * Describes the result-sheet form, fills in the texts that change with each draw, and serves the
 * fewest-points rows to the report. The form has these bands: a title, a group header keyed on
 * Ordem, one detail line per card number, a footer counting the group's cards, and a summary whose
 * memo holds the ball order. fillResultSheet() reaches elements by the names the description gives
 * them, so the two must agree. ResultSheetRows answers field reads for whichever row moveTo() last
 * chose.
 */
#include "draw/ResultSheet.h"

namespace {

const QString kArial = QStringLiteral("Arial");

// A fixed label. The caption and font are optional, and when no font is given the element carries
// none of its own.
ReportElementDescription text(const QString &name, const QRectF &box, const QString &caption = {},
                              std::optional<ReportFont> font = std::nullopt)
{
    return {.name = name, .box = box, .text = caption, .font = std::move(font)};
}

// A field of the fewest-points list, one per group header or detail line.
ReportElementDescription field(const QString &name, const QRectF &box)
{
    // Bound to the data-source field of the same name. Its element name is that field with
    // QRDBText in front, for example QRDBTextOrdem.
    return {.kind = ReportElement::Kind::DataText,
            .name = QStringLiteral("QRDBText") + name,
            .box = box,
            .field = name};
}

} // namespace

ReportFormDescription resultSheetFormDescription()
{
    ReportFormDescription form{.name = QStringLiteral("FormSantinho"),
                               .title = QStringLiteral("Resultado do sorteio")};
    form.page.paper = ReportPage::Paper::Letter;
    form.page.marginsMm = {15, 15, 15, 15};
    const ReportFont plain = ReportFont::points(kArial, 11);
    form.bands = {
        {.kind = ReportBand::Kind::Title,
         .name = QStringLiteral("TitleBand1"),
         .height = 100,
         .font = plain,
         .elements = {text(QStringLiteral("LabelTitulo"), {0, 0, 690, 34}, {},
                           ReportFont::points(kArial, 20, true)),
                      text(QStringLiteral("LabelResultado"), {0, 40, 690, 24}, {},
                           ReportFont::points(kArial, 14, true)),
                      text(QStringLiteral("LabelQuantPedras"), {0, 70, 690, 22})}},
        {.kind = ReportBand::Kind::GroupHeader,
         .name = QStringLiteral("GroupHeaderBand1"),
         .height = 26,
         .font = ReportFont::points(kArial, 11, true),
         .groupField = QStringLiteral("Ordem"),
         .elements = {field(QStringLiteral("Ordem"), {0, 4, 690, 20})}},
        {.kind = ReportBand::Kind::Detail,
         .name = QStringLiteral("DetailBand1"),
         .height = 18,
         .font = plain,
         .elements = {field(QStringLiteral("Numero"), {24, 0, 200, 18})}},
        {.kind = ReportBand::Kind::GroupFooter,
         .name = QStringLiteral("GroupFooterBand1"),
         .height = 26,
         .font = plain,
         .elements = {text(QStringLiteral("LabelCartelas"), {0, 2, 300, 20})}},
        {.kind = ReportBand::Kind::Summary,
         .name = QStringLiteral("SummaryBand1"),
         .height = 150,
         .font = plain,
         .elements = {text(QStringLiteral("LabelPedras"), {0, 6, 690, 20},
                           QStringLiteral(
                               " ************************  PEDRAS SORTEADAS ************************")),
                      {.kind = ReportElement::Kind::Memo,
                       .name = QStringLiteral("QRMemo1"),
                       .box = {0, 32, 690, 110}}}},
    };
    return form;
}

void fillResultSheet(ReportForm &form, const QString &title, const QDate &day, const QString &kindText,
                     const QString &orderText)
{
    form.element(QStringLiteral("LabelTitulo"))->text = title;
    // The day is written as a two-digit day and month and a four-digit year, joined by slashes.
    form.element(QStringLiteral("LabelResultado"))->text =
        QStringLiteral("RESULTADO DE ") + day.toString(QStringLiteral("dd/MM/yyyy"));
    form.element(QStringLiteral("LabelQuantPedras"))->text = kindText;
    // The memo gets the whole ball order as a single text.
    form.element(QStringLiteral("QRMemo1"))->text = orderText;
    // The hook runs for every band that prints, but only group footers change LabelCartelas. Each
    // footer therefore shows the row count that its own print reports.
    form.setBandHook([](ReportForm &printing, const BandPrint &print) {
        if (print.band.kind == ReportBand::Kind::GroupFooter)
            printing.element(QStringLiteral("LabelCartelas"))->text =
                QStringLiteral("Cartelas: %1").arg(print.groupRowCount);
    });
}

bool ResultSheetRows::moveTo(int row)
{
    // Rejects places outside the rows and leaves the current row unchanged. With no rows, every
    // move fails.
    if (row < 0 || row >= rowCount())
        return false;
    m_current = row;
    return true;
}

QVariant ResultSheetRows::field(const QString &name) const
{
    // Until a moveTo() succeeds no row is current, so every field reads as an empty variant.
    if (m_current < 0)
        return {};
    const FewestPointsRow &row = m_rows[size_t(m_current)];
    // Field names match in any letter case. Any other name gives an empty variant.
    if (name.compare(QLatin1String("Ordem"), Qt::CaseInsensitive) == 0)
        return row.ordem();
    if (name.compare(QLatin1String("Numero"), Qt::CaseInsensitive) == 0)
        return row.mark();
    return {};
}
