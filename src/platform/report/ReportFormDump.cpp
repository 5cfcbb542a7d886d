/*
 * Writes a form as line-oriented text: a line naming the form, one for its page set-up, then for
 * each band in stored order a band line followed by one indented line per element. Small
 * formatters turn numbers, strings, colours, rectangles, fonts, frames and alignments into fixed
 * tokens, so equal forms give equal text. Each line builder joins those tokens through
 * QString::arg.
 */
#include "platform/report/ReportFormDump.h"

#include "platform/report/ReportForm.h"

#include <QStringList>

namespace {

QString number(qreal value)
{
    // Adding 0.0 turns a negative zero into zero, which would otherwise print as "-0".
    QString text = QString::number(qRound64(value * 100) / 100.0 + 0.0, 'f', 2);
    // Format 'f' with 2 always writes a decimal point, so stripping stops there: 12.5 gives
    // "12.50" then "12.5", 3 gives "3.00", "3." and "3", and 100 stays "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString quoted(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        // Only the quote and the backslash get a backslash; newline and tab become \n and \t, and
        // any other character, other control characters included, is copied as it is.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            result += QStringLiteral("\\t");
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

QString colour(const QColor &color)
{
    // Opaque colours print as #rrggbb, any transparency as #aarrggbb with alpha first.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QString optionalColour(const std::optional<QColor> &color)
{
    return color ? colour(*color) : QStringLiteral("none");
}

QString rect(const QRectF &box)
{
    // Position then size, comma-separated, each rounded to hundredths, such as 10,20.5,100,12.
    return QStringList{number(box.x()), number(box.y()), number(box.width()), number(box.height())}.join(
        QLatin1Char(','));
}

QString font(const ReportFont &f)
{
    // Family quoted, then size with its own unit, such as "Arial" 10pt bold #000000; style words
    // appear only when set.
    QString text = quoted(f.family) + QLatin1Char(' ') + number(f.size) +
                   (f.unit == ReportFont::Unit::Point ? QStringLiteral("pt") : QStringLiteral("px"));
    if (f.bold)
        text += QStringLiteral(" bold");
    if (f.italic)
        text += QStringLiteral(" italic");
    if (f.underline)
        text += QStringLiteral(" underline");
    return text + QLatin1Char(' ') + colour(f.color);
}

QString frame(const ReportFrame &f)
{
    if (!f.any())
        return QStringLiteral("none");
    QStringList sides;
    if (f.left)
        sides << QStringLiteral("left");
    if (f.top)
        sides << QStringLiteral("top");
    if (f.right)
        sides << QStringLiteral("right");
    if (f.bottom)
        sides << QStringLiteral("bottom");
    // Sides in the fixed order left, top, right, bottom joined by '+', then width and colour, such
    // as left+bottom 1 #000000.
    return sides.join(QLatin1Char('+')) + QLatin1Char(' ') + number(f.width) + QLatin1Char(' ') +
           colour(f.color);
}

QString alignment(Qt::Alignment a)
{
    QStringList parts;
    // Any horizontal value other than right, centre or justify, no horizontal flag included,
    // prints as left.
    switch (a & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        parts << QStringLiteral("right");
        break;
    case Qt::AlignHCenter:
        parts << QStringLiteral("center");
        break;
    case Qt::AlignJustify:
        parts << QStringLiteral("justify");
        break;
    default:
        parts << QStringLiteral("left");
        break;
    }
    // Top alignment writes nothing; AlignRight | AlignVCenter prints as right|vcenter.
    if (a & Qt::AlignVCenter)
        parts << QStringLiteral("vcenter");
    if (a & Qt::AlignBottom)
        parts << QStringLiteral("bottom");
    return parts.join(QLatin1Char('|'));
}

QString paper(const ReportPage &page)
{
    switch (page.paper) {
    case ReportPage::Paper::A4:
        return QStringLiteral("A4");
    case ReportPage::Paper::A5:
        return QStringLiteral("A5");
    case ReportPage::Paper::Letter:
        return QStringLiteral("Letter");
    // Custom, and any value outside the enum, fall through to the size in millimetres, such as
    // custom 80x50mm.
    case ReportPage::Paper::Custom:
        break;
    }
    return QStringLiteral("custom %1x%2mm")
        .arg(number(page.customSizeMm.width()), number(page.customSizeMm.height()));
}

QString bandKind(ReportBand::Kind kind)
{
    switch (kind) {
    case ReportBand::Kind::Title:
        return QStringLiteral("title");
    case ReportBand::Kind::PageHeader:
        return QStringLiteral("page-header");
    case ReportBand::Kind::GroupHeader:
        return QStringLiteral("group-header");
    case ReportBand::Kind::Detail:
        return QStringLiteral("detail");
    case ReportBand::Kind::GroupFooter:
        return QStringLiteral("group-footer");
    case ReportBand::Kind::Summary:
        return QStringLiteral("summary");
    }
    // Empty for a value outside the enum, so the line still prints.
    return {};
}

QString shapeKind(ReportElement::ShapeKind shape)
{
    switch (shape) {
    case ReportElement::ShapeKind::Rectangle:
        return QStringLiteral("rectangle");
    case ReportElement::ShapeKind::HorizontalLine:
        return QStringLiteral("horizontal-line");
    case ReportElement::ShapeKind::VerticalLine:
        return QStringLiteral("vertical-line");
    }
    return {};
}

QString pageLine(const ReportPage &page)
{
    const QMarginsF &m = page.marginsMm;
    // Margins are the set-up's millimetre values; the content rectangle is the one the layout
    // places bands in.
    return QStringLiteral("page paper=%1 orientation=%2 margins-mm=%3 columns=%4 content=%5")
        .arg(paper(page),
             page.orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                        : QStringLiteral("portrait"),
             QStringList{number(m.left()), number(m.top()), number(m.right()), number(m.bottom())}.join(
                 QLatin1Char(',')),
             QString::number(page.columns), rect(page.contentRect()));
}

QString bandLine(const ReportBand &band)
{
    QString line = QStringLiteral("band %1 %2 height=%3 font=%4 background=%5 frame=%6")
                       .arg(bandKind(band.kind), quoted(band.name), number(band.height), font(band.font),
                            optionalColour(band.background), frame(band.frame));
    // Only a group header carries its group field; other bands leave it out even when set.
    if (band.kind == ReportBand::Kind::GroupHeader)
        line += QStringLiteral(" group-field=") + quoted(band.groupField);
    return line;
}

QString elementKind(ReportElement::Kind kind)
{
    switch (kind) {
    case ReportElement::Kind::Label:
        return QStringLiteral("label");
    case ReportElement::Kind::DataText:
        return QStringLiteral("data");
    case ReportElement::Kind::Memo:
        return QStringLiteral("memo");
    case ReportElement::Kind::Shape:
        return QStringLiteral("shape");
    case ReportElement::Kind::Picture:
        return QStringLiteral("picture");
    }
    return {};
}

// What only the element's kind uses: texts their font and words, shapes their pen, pictures their image.
QString kindDetails(const ReportElement &e)
{
    // The text look is built for every kind but appended only for the three text kinds.
    const QString textLook =
        QStringLiteral("font=%1 align=%2 autosize=%3 background=%4")
            .arg(e.font ? font(*e.font) : QStringLiteral("band"), alignment(e.alignment),
                 e.autoSize ? QStringLiteral("yes") : QStringLiteral("no"), optionalColour(e.background));
    switch (e.kind) {
    case ReportElement::Kind::Label:
        return textLook + QStringLiteral(" caption=") + quoted(e.text);
    case ReportElement::Kind::DataText:
        return textLook + QStringLiteral(" field=%1 format=%2").arg(quoted(e.field), quoted(e.displayFormat));
    case ReportElement::Kind::Memo:
        return textLook + QStringLiteral(" text=") + quoted(e.text);
    case ReportElement::Kind::Shape:
        return QStringLiteral("shape=%1 pen=%2 %3 fill=%4")
            .arg(shapeKind(e.shape), number(e.penWidth), colour(e.penColor), optionalColour(e.fill));
    case ReportElement::Kind::Picture:
        // Only the pixel size is written, such as image=120x40, so a picture's content never shows
        // as a difference.
        return e.picture.isNull()
                   ? QStringLiteral("image=none")
                   : QStringLiteral("image=%1x%2").arg(e.picture.width()).arg(e.picture.height());
    }
    return {};
}

QString elementLine(const ReportElement &e)
{
    // The two leading spaces set element lines under their band line.
    return QStringLiteral("  %1 %2 box=%3 visible=%4 frame=%5 %6")
        .arg(elementKind(e.kind), quoted(e.name), rect(e.box),
             e.visible ? QStringLiteral("yes") : QStringLiteral("no"), frame(e.frame), kindDetails(e));
}

} // namespace

QString describeForm(const ReportForm &form)
{
    QStringList lines;
    lines << QStringLiteral("form ") + quoted(form.name());
    lines << pageLine(form.page());
    for (const ReportBand &band : form.bands()) {
        lines << bandLine(band);
        for (const ReportElement &element : band.elements())
            lines << elementLine(element);
    }
    // The final newline ends the last line too, so every line ends with one.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
