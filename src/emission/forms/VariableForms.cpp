#include "emission/forms/VariableForms.h"

#include "emission/forms/FormParts.h"

namespace sheetform {

namespace {

const QStringList kTitleFamilies = {"lb", "li", "ln", "lg", "lo"};
const QStringList kTitles = {"B", "I", "N", "G", "O"};

// The sizes and fonts of one frame-sheet form, millimetres. Where the blocks go is the designer's.
struct FrameSheet
{
    QString name;
    ReportPage page;
    qreal bandHeight = 0;
    ReportFont numbers; // the band's font: the frames' numbers, in the number colour
    int frames = 0;
    QSizeF frame;
    qreal framePen = 4; // printed width: the pen-3 frames of the grids print 4 wide
    // Grid rules leave the title row clear and run down to the frame's edge.
    qreal ruleLength = 0;
    QSizeF cell;
    QSizeF titleCell;
    qreal titlePoints = 16;
    qreal prizePoints = 10;
    QString prizeEnding = QStringLiteral("º prêmio");
    qreal prizeTextWidth = 46.6;
    int blocks = 0;
    qreal cardCaptionPoints = 12;
    QSizeF barcode;
    QSizeF matrixCell;
    ReportFont matrixFont;
    QSizeF matrixFrame;
    QSizeF picture;
    QPointF authentication;
    // The stub's lines; none for a sheet without a stub.
    qreal stubPoints = 0;
    qreal stubWidth = 131.5;
    bool stubNumber = true; // "Cartela:" with the number and digit beside the lines
};

ReportElementDescription dataText(const QString &name, const QSizeF &size, const QString &field,
                                  std::optional<ReportFont> font, Qt::Alignment alignment,
                                  const QString &format = {})
{
    return {.kind = ReportElement::Kind::DataText,
            .name = name,
            .box = QRectF(QPointF(), size),
            .field = field,
            .displayFormat = format,
            .font = font,
            .alignment = alignment};
}

Elements frameParts(const FrameSheet &s, int k)
{
    Elements parts;
    parts << label(frameElement("LP", k), {}, s.prizePoints * 1.6, QString::number(k) + s.prizeEnding,
                   arial(s.prizePoints, true))
          << label(frameElement("LabelP", k), {}, s.prizeTextWidth, QString(), arial(s.prizePoints, true));
    ReportElementDescription frame =
        rectangle(frameElement("Quadro", k), QRectF(QPointF(), s.frame), s.framePen);
    frame.fill.reset(); // the print run gives it the background colour
    parts << frame;
    for (int column = 0; column < 5; ++column) {
        ReportElementDescription title =
            label(frameElement(qPrintable(kTitleFamilies[column]), k), QRectF(QPointF(), s.titleCell),
                  kTitles[column], arial(s.titlePoints, true));
        title.alignment = Qt::AlignHCenter;
        parts << title;
    }
    // The first rule, under the titles, is the heavier one.
    for (int rule = 1; rule <= 5; ++rule)
        parts << horizontalRule(frameElement("h", k, rule), {}, s.frame.width(), rule == 1 ? 3 : 2);
    for (int rule = 1; rule <= 4; ++rule)
        parts << verticalRule(frameElement("v", k, rule), {}, s.ruleLength, 2);
    for (int place = 1; place <= 25; ++place)
        parts << dataText(numberCellElement(k, place), s.cell, QStringLiteral("N%1").arg(place), std::nullopt,
                          Qt::AlignHCenter);
    return parts;
}

// "Cartela:", the card's number and check digit, and its barcode.
Elements numberBlockParts(const FrameSheet &s, int i)
{
    const ReportFont font = arial(12);
    return {label(QStringLiteral("Cart%1").arg(i), {}, 14.8, QStringLiteral("Cartela:"),
                  arial(s.cardCaptionPoints)),
            dataText(QStringLiteral("Num%1").arg(i), {15.6, lineHeightMm(12)}, QStringLiteral("Numero"), font,
                     Qt::AlignRight, QStringLiteral("000000")),
            dataText(QStringLiteral("Dig%1").arg(i), {4.5, lineHeightMm(12)}, QStringLiteral("Digito"), font,
                     Qt::AlignLeft),
            picture(QStringLiteral("ImB%1").arg(i), QRectF(QPointF(), s.barcode))};
}

Elements matrixParts(const FrameSheet &s)
{
    ReportElementDescription frame =
        rectangle(QStringLiteral("QuadroM"), QRectF(QPointF(), s.matrixFrame), 2);
    frame.fill.reset();
    Elements parts{frame};
    for (int j = 1; j <= 25; ++j)
        parts << dataText(QStringLiteral("M%1").arg(j), s.matrixCell, QStringLiteral("N%1").arg(j),
                          s.matrixFont, Qt::AlignHCenter);
    return parts;
}

Elements stubParts(const FrameSheet &s)
{
    const ReportFont font = arial(s.stubPoints);
    Elements parts;
    // The rule spans the buyer's lines and no further, leaving the rest of the stub's height to
    // the card-number blocks beside them.
    parts << rectangle(QStringLiteral("Shape"), {0, 0, s.stubWidth, 0.8}, 1)
          << label(QStringLiteral("LabelNome"), {}, s.stubWidth,
                   QStringLiteral("Nome:__________________________________________________"), font)
          << label(QStringLiteral("LabelEnd"), {}, s.stubWidth,
                   QStringLiteral("Endereço:_______________________________________________"), font)
          << label(QStringLiteral("LabelFone"), {}, s.stubWidth,
                   QStringLiteral("Telefone:________________________________________________"), font);
    if (s.stubNumber)
        parts << label(QStringLiteral("LabelCar"), {}, 16.9, QStringLiteral("Cartela:"), font)
              << dataText(QStringLiteral("NumCar"), {15.6, lineHeightMm(s.stubPoints)},
                          QStringLiteral("Numero"), font, Qt::AlignRight, QStringLiteral("000000"))
              << dataText(QStringLiteral("Dig"), {4.5, lineHeightMm(s.stubPoints)}, QStringLiteral("Digito"),
                          font, Qt::AlignLeft);
    return parts;
}

ReportFormDescription frameSheet(const FrameSheet &s)
{
    // The picture lies behind everything else of the card.
    Elements card{picture(QStringLiteral("Imagem"), QRectF(QPointF(), s.picture))};
    for (int k = 1; k <= s.frames; ++k)
        card << frameParts(s, k);
    for (int i = 1; i <= s.blocks; ++i)
        card << numberBlockParts(s, i);
    card << matrixParts(s);
    if (s.stubPoints > 0)
        card << stubParts(s);
    card << authenticationLine(s.authentication);
    return sheetForm(s.name, s.page, {cardBand(s.bandHeight, s.numbers, Outline::None, card)});
}

ReportPage a5(QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    ReportPage page = a4(0, 1, orientation);
    page.paper = ReportPage::Paper::A5;
    return page;
}

} // namespace

QString frameElement(const char *family, int frame, int part)
{
    return QLatin1String(family) + QString::number(frame) + (part > 0 ? QString::number(part) : QString());
}

QString numberCellElement(int frame, int place)
{
    return QStringLiteral("C%1%2").arg(frame).arg(place);
}

ReportFormDescription formCar9()
{
    return frameSheet({.name = QStringLiteral("FormCar9"),
                       .page = a4(0, 1),
                       .bandHeight = 296.6,
                       .numbers = arial(16, true),
                       .frames = 9,
                       .frame = {50.8, 60.6},
                       .ruleLength = 50.5,
                       .cell = {7.7, 6.6},
                       .titleCell = {6.6, 6.6},
                       .blocks = 6,
                       // 9 mm high: three blocks stand one under another beside the stub, under
                       // nine frames and the matrix.
                       .barcode = {33.3, 9.0},
                       .matrixCell = {5.8, 5.0},
                       .matrixFont = arial(11, true),
                       .matrixFrame = {173.8, 6.6},
                       .picture = {209.6, 296.3},
                       .authentication = {172.5, 3.4},
                       .stubPoints = 12});
}

ReportFormDescription formCarG()
{
    return frameSheet({.name = QStringLiteral("FormCarG"),
                       .page = a4(0, 1),
                       .bandHeight = 296.6,
                       .numbers = arial(24, true),
                       .frames = 6,
                       .frame = {79.6, 82.8},
                       .ruleLength = 69.6,
                       .cell = {13.2, 10.1},
                       .titleCell = {13.2, 10.1},
                       .titlePoints = 24,
                       .prizeEnding = QStringLiteral("º prêmio:"),
                       .blocks = 2,
                       // 9 mm high: a block fits between the last row of frames and the matrix.
                       .barcode = {33.3, 9.0},
                       .matrixCell = {6.3, 5.3},
                       .matrixFont = arial(12, true),
                       .matrixFrame = {179.7, 7.1},
                       .picture = {209.6, 296.3},
                       .authentication = {172.5, 3.4},
                       .stubPoints = 12});
}

ReportFormDescription formCar23()
{
    // Two or three cards across the page: the print run sets the columns and the picture's width.
    return frameSheet({.name = QStringLiteral("FormCar23"),
                       .page = a4(0, 3, QPageLayout::Landscape),
                       .bandHeight = 209.0,
                       .numbers = arial(16, true),
                       .frames = 2,
                       .frame = {49.5, 45.8},
                       .ruleLength = 38.1,
                       .cell = {7.7, 6.6},
                       .titleCell = {6.6, 6.6},
                       .blocks = 2,
                       .barcode = {33.3, 14.8},
                       .matrixCell = {4.0, 4.0},
                       .matrixFont = arial(8, true),
                       .matrixFrame = {58.5, 10.3},
                       .picture = {147.1, 208.0},
                       // Ends within the card also when three share the page (99 mm each).
                       .authentication = {62.0, 149.0}});
}

ReportFormDescription formCarA5()
{
    return frameSheet({.name = QStringLiteral("FormCarA5"),
                       .page = a5(),
                       .bandHeight = 209.0,
                       .numbers = arial(12, true),
                       .frames = 9,
                       .frame = {39.4, 47.6},
                       // Pen 2, as wide as the grid's rules.
                       .framePen = 2,
                       .ruleLength = 40.2,
                       .cell = {6.3, 5.6},
                       .titleCell = {4.5, 5.3},
                       .titlePoints = 12,
                       .prizePoints = 8,
                       .prizeTextWidth = 39.7,
                       .blocks = 2,
                       .cardCaptionPoints = 10,
                       // With ten bars of white either side it fits beside the stub's lines,
                       // and above the paper's edge under them.
                       .barcode = {32.0, 12.0},
                       .matrixCell = {6.9, 5.3},
                       .matrixFont = arial(12),
                       .matrixFrame = {119.3, 11.6},
                       .picture = {147.6, 208.8},
                       .authentication = {5.3, 5.6},
                       .stubPoints = 10,
                       .stubWidth = 102.9,
                       .stubNumber = false});
}

ReportFormDescription formCar25()
{
    Elements card{picture(QStringLiteral("Imagem"), {0, 0, 209.6, 147.9})};
    // Each number is its own opaque cell, sized to its text in the band's font (the designer's).
    for (int i = 1; i <= 25; ++i) {
        ReportElementDescription cell = dataText(numberCellElement(1, i), {7.1, 6.6},
                                                 QStringLiteral("N%1").arg(i), std::nullopt, Qt::AlignLeft);
        cell.autoSize = true;
        cell.background = QColor(Qt::white);
        cell.frame = ReportFrame::all(1);
        card << cell;
    }
    for (int i = 1; i <= 2; ++i)
        card << dataText(QStringLiteral("NumCar%1").arg(i), {15.6, lineHeightMm(12)},
                         QStringLiteral("Numero"), arial(12), Qt::AlignRight, QStringLiteral("000000"))
             << dataText(QStringLiteral("Dig%1").arg(i), {4.5, lineHeightMm(12)}, QStringLiteral("Digito"),
                         arial(12), Qt::AlignLeft)
             << picture(QStringLiteral("ImB%1").arg(i), {0, 0, 22.5, 14.8});
    for (int j = 1; j <= 25; ++j)
        card << dataText(QStringLiteral("M%1").arg(j), {5.3, 5.0}, QStringLiteral("N%1").arg(j),
                         arial(10, true), Qt::AlignHCenter);
    card << authenticationLine({171.2, 3.4});
    return sheetForm(QStringLiteral("FormCar25"), a4(0, 1),
                     {cardBand(147.9, arial(16, true), Outline::None, card)});
}

} // namespace sheetform
