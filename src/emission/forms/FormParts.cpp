/*
 * Builds report descriptions in millimetres, each returned by value from a designated initializer
 * with every unset field at its default. The small builders (labels, pictures, shapes, number
 * cells) feed composite pieces: the number block, the line stub and the side stub. The band and
 * form builders wrap those element lists into detail and page-header bands and then into a sheet
 * form. One-line text boxes take their height from lineHeightMm, so every label in a given font
 * size has the same height.
 */
#include "emission/forms/FormParts.h"

#include "emission/forms/CardGrid.h"

#include <cmath>

namespace sheetform {

namespace {

// 25.4 mm per inch over 72 points per inch is about 0.3528 mm per point.
constexpr qreal kMmPerPoint = 25.4 / 72.0;
// Arial's line takes 1.15 of its size (ascent and descent together).
constexpr qreal kLineSpacing = 1.15;
// An underscore of Arial is 0.556 of the font's size wide.
constexpr qreal kUnderscoreEm = 0.556;

// The stub's blank lines are underscores in Arial 12, as many as the line's width holds.
ReportElementDescription underline(const QString &name, QPointF at, qreal width)
{
    // One underscore is 0.556 × 12 × 0.3528 ≈ 2.354 mm, so a 36 mm line holds int(15.29) = 15;
    // truncating keeps the underscores within the width.
    const qreal underscore = kUnderscoreEm * 12 * kMmPerPoint;
    return label(name, at, width, QString(int(width / underscore), QLatin1Char('_')), arial(12));
}

ReportElementDescription shape(const QString &name, const QRectF &box, ReportElement::ShapeKind kind,
                               qreal pen)
{
    // The shape kind and pen are the only extra fields; the rest stay at their defaults.
    return {.kind = ReportElement::Kind::Shape, .name = name, .box = box, .shape = kind, .penWidth = pen};
}

} // namespace

ReportFont arial(qreal points, bool bold)
{
    return ReportFont::points(QStringLiteral("Arial"), points, bold);
}

qreal lineHeightMm(qreal points)
{
    // For example, 10 pt gives 10 × 0.3528 × 1.15 ≈ 4.057, which rounds to 4.1 mm; 12 pt gives
    // 4.868, which rounds to 4.9 mm.
    return std::round(points * kMmPerPoint * kLineSpacing * 10) / 10;
}

ReportElementDescription label(const QString &name, QPointF at, qreal width, const QString &caption,
                               const ReportFont &font)
{
    return label(name, QRectF(at, QSizeF(width, lineHeightMm(font.size))), caption, font);
}

ReportElementDescription label(const QString &name, const QRectF &box, const QString &caption,
                               const ReportFont &font)
{
    // The kind is left at its default; only name, box, text and font are set.
    return {.name = name, .box = box, .text = caption, .font = font};
}

ReportElementDescription picture(const QString &name, const QRectF &box)
{
    return {.kind = ReportElement::Kind::Picture, .name = name, .box = box};
}

ReportElementDescription rectangle(const QString &name, const QRectF &box, qreal pen)
{
    return shape(name, box, ReportElement::ShapeKind::Rectangle, pen);
}

ReportElementDescription horizontalRule(const QString &name, QPointF from, qreal width, qreal pen)
{
    return shape(name, QRectF(from, QSizeF(width, 0)), ReportElement::ShapeKind::HorizontalLine, pen);
}

ReportElementDescription verticalRule(const QString &name, QPointF from, qreal height, qreal pen)
{
    return shape(name, QRectF(from, QSizeF(0, height)), ReportElement::ShapeKind::VerticalLine, pen);
}

ReportElementDescription numberCell(int k, int place, const QRectF &box)
{
    // The data field depends only on place, so grids of different k read the same N columns of the
    // card row; only the element names tell them apart.
    const QString field = QStringLiteral("N%1").arg(place);
    return {.kind = ReportElement::Kind::DataText,
            .name = gridNumberName(k, place),
            .box = box,
            .field = field,
            .alignment = Qt::AlignHCenter};
}

ReportPage a4(qreal marginMm, int columns, QPageLayout::Orientation orientation)
{
    ReportPage page;
    page.paper = ReportPage::Paper::A4;
    page.orientation = orientation;
    // Columns is the number of page columns the detail band is laid across.
    page.marginsMm = {marginMm, marginMm, marginMm, marginMm};
    page.columns = columns;
    return page;
}

ReportBandDescription cardBand(qreal heightMm, const ReportFont &numbers, Outline outline, Elements elements)
{
    // Only the colour of the numbers font is replaced, with red; face, size and weight come from
    // the caller.
    ReportFont font = numbers;
    font.color = Qt::red;
    ReportFrame frame;
    // Outline::None keeps a default-constructed frame; the other two use a 1-pixel pen.
    if (outline == Outline::AllSides)
        frame = ReportFrame::all(1);
    else if (outline == Outline::TopOnly)
        frame = ReportFrame::topOnly(1);
    // Every card band has the same name and a white background.
    return {.kind = ReportBand::Kind::Detail,
            .name = QStringLiteral("DetailBand1"),
            .height = heightMm,
            .font = font,
            .background = QColor(Qt::white),
            .frame = frame,
            .elements = std::move(elements)};
}

ReportBandDescription pageHeader(qreal heightMm, Elements elements)
{
    return {.kind = ReportBand::Kind::PageHeader,
            .name = QStringLiteral("PageHeaderBand1"),
            .height = heightMm,
            .font = arial(10),
            .elements = std::move(elements)};
}

ReportFormDescription sheetForm(const QString &name, const ReportPage &page,
                                QList<ReportBandDescription> bands)
{
    return {.name = name,
            .title = QStringLiteral("Cartelas"),
            .page = page,
            .unit = ReportLength::Millimetre,
            .bands = std::move(bands)};
}

NumberBlock numberBlockAt(int k, QPointF captionAt)
{
    // The number starts 13.7 mm right of the caption and the digit starts 26.4 mm right of it, at
    // the number's right edge; for a caption at x 10 the number spans 23.7..36.4 and the digit
    // starts at 36.4.
    return {.k = k,
            .captionAt = captionAt,
            .numberAt = captionAt + QPointF(13.7, 0),
            .numberWidth = 12.7,
            .digitX = captionAt.x() + 13.7 + 12.7};
}

Elements numberBlock(const NumberBlock &block)
{
    Elements elements;
    const qreal height = lineHeightMm(block.font.size);
    // With an empty caption no label is made; otherwise the caption's box reaches exactly to the
    // number's left edge.
    if (!block.caption.isEmpty())
        elements << label(QStringLiteral("LabelCartela%1").arg(block.k), block.captionAt,
                          block.numberAt.x() - block.captionAt.x(), block.caption, block.font);
    // The format 000000 pads the number to six digits, e.g. 42 prints as 000042, ending flush with
    // the box's right edge where the digit box begins.
    elements << ReportElementDescription{.kind = ReportElement::Kind::DataText,
                                         .name = QStringLiteral("TextNum%1").arg(block.k),
                                         .box = QRectF(block.numberAt, QSizeF(block.numberWidth, height)),
                                         .field = QStringLiteral("Numero"),
                                         .displayFormat = QStringLiteral("000000"),
                                         .font = block.font,
                                         .alignment = Qt::AlignRight};
    // The check digit's box: half a millimetre per point holds the minus sign and the digit.
    if (block.digitX)
        elements << ReportElementDescription{
            .kind = ReportElement::Kind::DataText,
            .name = QStringLiteral("TextDig%1").arg(block.k),
            .box = QRectF(*block.digitX, block.numberAt.y(), block.font.size * 0.5, height),
            .field = QStringLiteral("Digito"),
            .font = block.font};
    return elements;
}

ReportElementDescription authenticationLine(QPointF at, const ReportFont &font)
{
    // 4.5 mm per point: room for "Autenticação:" and the longest code.
    return label(QStringLiteral("LabelSenha"), at, font.size * 4.5, QString(), font);
}

ReportElementDescription prizeMark(int k, QPointF at, const ReportFont &font)
{
    // For example, k = 2 gives "2º prêmio", and at 10 pt the box is 16 mm wide.
    const QString caption = QString::number(k) + QStringLiteral("º prêmio");
    // 1.6 mm per point holds the caption with a two-digit ordinal.
    return label(QStringLiteral("LP%1").arg(k), at, font.size * 1.6, caption, font);
}

ReportElementDescription prizeText(int k, QPointF at, qreal width, const ReportFont &font)
{
    // The caption is empty; only its place, width and font are fixed here.
    return label(QStringLiteral("LabelP%1").arg(k), at, width, QString(), font);
}

Elements lineStub(const LineStub &stub)
{
    Elements elements;
    // The rule is a rectangle 184.4 by 0.8 mm with a 1-pixel pen, placed at stub.rule.
    elements << rectangle(QStringLiteral("ShapeCanhoto"), QRectF(stub.rule, QSizeF(184.4, 0.8)), 1);
    elements << numberBlock(stub.number);
    // All three buyer lines are 131.5 mm wide, with their underscores written out in the caption
    // text.
    const qreal width = 131.5;
    elements << label(QStringLiteral("LabelNome"), stub.nameLine, width,
                      QStringLiteral("Nome:__________________________________________________"), arial(12));
    elements << label(QStringLiteral("LabelEnd"), stub.nameLine + QPointF(0, 7.4), width,
                      QStringLiteral("Endereço:_______________________________________________"), arial(12));
    elements << label(QStringLiteral("LabelFone"), stub.nameLine + QPointF(0, 13.8), width,
                      QStringLiteral("Telefone:________________________________________________"), arial(12));
    elements << picture(QStringLiteral("ImBarra"), stub.barcode);
    return elements;
}

Elements sideStub()
{
    // Every blank line ends at 47.9 mm, short of the rule that parts the stub from the card.
    const qreal lineEnd = 47.9;
    Elements elements;
    // Each blank line starts at lineEnd minus its width, so it ends at 47.9. The name line starts
    // at 47.9 − 36.0 = 11.9, where the 11.9 mm "Nome" label ends; likewise 47.9 − 38.4 = 9.5 meets
    // the 9.5 mm "Fone" label.
    elements << label(QStringLiteral("CanhotoNome"), {0, 2.1}, 11.9, QStringLiteral("Nome"), arial(10))
             << underline(QStringLiteral("CanhotoLinhaNome"), {lineEnd - 36.0, 2.1}, 36.0)
             << underline(QStringLiteral("CanhotoLinhaNome2"), {lineEnd - 47.9, 8.7}, 47.9)
             << label(QStringLiteral("CanhotoFone"), {0, 16.9}, 9.5, QStringLiteral("Fone"), arial(10))
             << underline(QStringLiteral("CanhotoLinhaFone"), {lineEnd - 38.4, 16.9}, 38.4)
             << label(QStringLiteral("CanhotoEndereco"), {0, 24.3}, 20, QStringLiteral("Endereço"), arial(10))
             << underline(QStringLiteral("CanhotoLinhaEnd1"), {lineEnd - 47.9, 29.4}, 47.9)
             << underline(QStringLiteral("CanhotoLinhaEnd2"), {lineEnd - 47.9, 36.5}, 47.9);
    // The block is placed by hand rather than by numberBlockAt: the number is 13.2 mm wide, so the
    // digit starts at 17.2 + 13.2 = 30.4, right after it.
    elements << numberBlock(
        {.k = 1, .captionAt = {5.0, 46.3}, .numberAt = {17.2, 46.3}, .numberWidth = 13.2, .digitX = 30.4});
    // The divider stands at x 49.7, 1.8 mm past every blank line's end, and runs from 1.1 to 54.5
    // mm with a 4-pixel pen.
    elements << verticalRule(QStringLiteral("CanhotoDivisa"), {49.7, 1.1}, 54.5 - 1.1, 4);
    return elements;
}

} // namespace sheetform
