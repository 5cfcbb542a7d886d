/*
 * Describes the check-sheet form as data, a single detail band of rules and text elements, and
 * fills a form built from that description with one checked card. The two halves are tied only by
 * element names: fillCheckSheet looks up Titulo1..5, n1..25, x1..25, LabelCart and LabelSenha and
 * writes through the pointer it gets, so each name it asks for must exist in the description. All
 * grid geometry derives from the kGrid rectangle.
 */
#include "draw/CheckSheet.h"

namespace {

const QString kArial = QStringLiteral("Arial");

// The grid's frame; every line of the grid is this wide (ReportPixel).
const QRectF kGrid(96, 21, 191, 229);
constexpr qreal kLineWidth = 2;
// 191 / 5 gives columns 38.2 wide and 229 / 5 gives rows 45.8 high, so the cells are taller than
// they are wide.
const qreal kColumnWidth = kGrid.width() / 5;
const qreal kRowHeight = kGrid.height() / 5;
// Texts hang from the top of their box: these tops centre a figure of the font in its cell.
constexpr qreal kNumberTop = 10;
constexpr qreal kMarkTop = 3;

QString numbered(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

// The cell of face position p: columns left to right, each top to bottom, as on the card.
QRectF cellOf(int position)
{
    const int column = (position - 1) / 5, row = (position - 1) % 5;
    // Position 7 (column 1, row 1) gives a box at 134.2, 66.8, sized 38.2 by 45.8.
    return {kGrid.left() + column * kColumnWidth, kGrid.top() + row * kRowHeight, kColumnWidth, kRowHeight};
}

ReportElementDescription centredText(const QString &name, const QRectF &box, const ReportFont &font)
{
    return {.name = name, .box = box, .font = font, .alignment = Qt::AlignHCenter};
}

ReportElementDescription rule(const QString &name, ReportElement::ShapeKind shape, const QRectF &box)
{
    return {
        .kind = ReportElement::Kind::Shape, .name = name, .box = box, .shape = shape, .penWidth = kLineWidth};
}

QList<ReportElementDescription> gridLines()
{
    QList<ReportElementDescription> lines = {{.kind = ReportElement::Kind::Shape,
                                              .name = QStringLiteral("Moldura"),
                                              .box = kGrid,
                                              .penWidth = kLineWidth,
                                              .fill = std::nullopt}};
    // Only the four inner boundaries on each axis get a rule; the frame draws the outer edges.
    for (int n = 1; n <= 4; ++n) {
        const qreal x = kGrid.left() + n * kColumnWidth, y = kGrid.top() + n * kRowHeight;
        // Each rule box is centred on its boundary: for n = 1 the boundary is at x = 134.2, so the
        // vertical rule spans 133.2 to 135.2.
        lines << rule(numbered("LinhaV", n), ReportElement::ShapeKind::VerticalLine,
                      {x - kLineWidth / 2, kGrid.top(), kLineWidth, kGrid.height()});
        lines << rule(numbered("LinhaH", n), ReportElement::ShapeKind::HorizontalLine,
                      {kGrid.left(), y - kLineWidth / 2, kGrid.width(), kLineWidth});
    }
    return lines;
}

QList<ReportElementDescription> gridTexts()
{
    QList<ReportElementDescription> texts;
    const ReportFont title = ReportFont::pixels(kArial, 21, true);
    // Each title spans one column, from the band's top down to the grid's top edge.
    for (int column = 1; column <= 5; ++column)
        texts << centredText(numbered("Titulo", column),
                             {kGrid.left() + (column - 1) * kColumnWidth, 0, kColumnWidth, kGrid.top()},
                             title);
    const ReportFont number = ReportFont::pixels(kArial, 24);
    const ReportFont mark = ReportFont::pixels(kArial, 36);
    for (int position = 1; position <= 25; ++position) {
        const QRectF cell = cellOf(position);
        // Number and mark sit in the same cell box and overlap; the mark's larger font and smaller
        // top offset set the X over the number.
        texts << centredText(numbered("n", position), cell.adjusted(0, kNumberTop, 0, 0), number);
        texts << centredText(numbered("x", position), cell.adjusted(0, kMarkTop, 0, 0), mark);
    }
    return texts;
}

} // namespace

ReportFormDescription checkSheetFormDescription()
{
    ReportFormDescription form{.name = QStringLiteral("TFormRelConf"),
                               .title = QStringLiteral("Conferência de cartela"),
                               .page = ReportPage::custom({169.6, 107.2}, {10, 10, 10, 10})};
    ReportBandDescription detail{.kind = ReportBand::Kind::Detail,
                                 .name = QStringLiteral("DetailBand1"),
                                 .height = 315,
                                 .font = ReportFont::pixels(kArial, 16, true)};
    detail.elements << gridLines() << gridTexts();
    detail.elements << ReportElementDescription{.name = QStringLiteral("LabelCart"),
                                                .box = {303, 110, 262, 22}}
                    << ReportElementDescription{.name = QStringLiteral("LabelSenha"),
                                                .box = {302, 150, 263, 22}}
                    << ReportElementDescription{
                           .name = QStringLiteral("LabelAviso"),
                           .box = {0, 290, 565, 18},
                           .text = QStringLiteral(
                               "Cartela impressa para conferência. Não tem valor para requisição de premios"),
                           .font = ReportFont::points(kArial, 10)};
    form.bands = {detail};
    return form;
}

void fillCheckSheet(ReportForm &form, const CardCheck::Result &check, CardKind kind,
                    const QStringList &columnTitles)
{
    // Stops at the fewer of five and the titles given, so title elements with no title supplied
    // are left as they were.
    for (int column = 1; column <= 5 && column <= columnTitles.size(); ++column)
        form.element(numbered("Titulo", column))->text = columnTitles[column - 1];
    const CountedCells counted = countedCells(kind);
    for (int position = 1; position <= 25; ++position) {
        const CardCheck::Cell &cell = check.cells[size_t(position - 1)];
        // Uncounted positions still receive their text; only visibility keeps them off the page,
        // and number and X both follow the kind's counted mask.
        const bool shown = counted[size_t(position - 1)];
        ReportElement *number = form.element(numbered("n", position));
        ReportElement *mark = form.element(numbered("x", position));
        number->text = cell.number;
        number->visible = shown;
        // The X comes from the check's own drawn flag, so the sheet matches the moment the card
        // was checked.
        mark->text = cell.drawn ? QStringLiteral("X") : QString();
        mark->visible = shown;
    }
    form.element(QStringLiteral("LabelCart"))->text = check.cardLine;
    form.element(QStringLiteral("LabelSenha"))->text = check.authenticationLine;
}
