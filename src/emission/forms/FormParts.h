#pragma once

#include "platform/report/ReportFormDescription.h"

// The pieces the fixed sheet forms are assembled from. Every box is in millimetres from the top-left
// corner of its band, as the sheets were measured; pens are ReportPixel.
namespace sheetform {

using Elements = QList<ReportElementDescription>;

ReportFont arial(qreal points, bool bold = false);
// The height given to a one-line text box in that font: the line it takes, rounded to a tenth.
qreal lineHeightMm(qreal points);

ReportElementDescription label(const QString &name, QPointF at, qreal width, const QString &caption,
                               const ReportFont &font);
ReportElementDescription label(const QString &name, const QRectF &box, const QString &caption,
                               const ReportFont &font);
ReportElementDescription picture(const QString &name, const QRectF &box);
ReportElementDescription rectangle(const QString &name, const QRectF &box, qreal pen);
ReportElementDescription horizontalRule(const QString &name, QPointF from, qreal width, qreal pen);
ReportElementDescription verticalRule(const QString &name, QPointF from, qreal height, qreal pen);

// The cell of grid k that shows N<place>, centred, in the band's font.
ReportElementDescription numberCell(int k, int place, const QRectF &box);

// A card's number: "Cartela:" (or another caption, or none) followed by the six-digit `Numero`,
// right-aligned so that `Digito`, when there is one, reads on directly after it. Block k names its
// parts LabelCartela<k>, TextNum<k> and TextDig<k>.
struct NumberBlock
{
    int k = 1;
    QString caption = QStringLiteral("Cartela:");
    QPointF captionAt;
    QPointF numberAt;
    qreal numberWidth = 0;
    std::optional<qreal> digitX; // none: the block shows no check digit
    ReportFont font = arial(10);
};
// The block as most sheets place it from its caption: Arial 10, the number 13.7 mm further right
// and 12.7 mm wide, the check digit right after it.
NumberBlock numberBlockAt(int k, QPointF captionAt);
Elements numberBlock(const NumberBlock &block);

// The prize mark LP<k> ("<k>º prêmio") and the prize text LabelP<k> that the print run fills.
ReportElementDescription prizeMark(int k, QPointF at, const ReportFont &font);
ReportElementDescription prizeText(int k, QPointF at, qreal width, const ReportFont &font);

// The authentication line, filled per card by the card-face filling.
ReportElementDescription authenticationLine(QPointF at, const ReportFont &font = arial(10));

// The line stub: a thin rule across the band, the buyer's name, address and telephone lines one
// under the other and, beside them, the card number block with the card barcode below it.
struct LineStub
{
    QPointF rule;
    NumberBlock number;
    QPointF nameLine; // the address and telephone lines follow 7.4 and 13.8 mm lower
    // Its bars stop more than ten narrow bars short of the band's outline: a scanner reads the
    // outline as one more bar unless that much white paper lies between.
    QRectF barcode;
};
Elements lineStub(const LineStub &stub);

// A4 paper, portrait unless stated, with the same margin on every side.
ReportPage a4(qreal marginMm, int columns, QPageLayout::Orientation orientation = QPageLayout::Portrait);

// The band of one card. Its font belongs to the 25 numbers, which have none of their own, so the
// print run recolours every number at once by recolouring the band.
enum class Outline
{
    None,
    AllSides,
    TopOnly
};
ReportBandDescription cardBand(qreal heightMm, const ReportFont &numbers, Outline outline, Elements elements);
ReportBandDescription pageHeader(qreal heightMm, Elements elements);
ReportFormDescription sheetForm(const QString &name, const ReportPage &page,
                                QList<ReportBandDescription> bands);

// The buyer's tear-off on the left of each five-per-page card, carrying number block 1.
Elements sideStub();

} // namespace sheetform
