/*
 * Builds ReportElement values and ReportFrame presets. Each factory sets only the kind, name, box
 * and the fields of that kind, and leaves every other field at its declared default; the three
 * shape factories share one helper that sets the kind to Shape. Elements can also be asked whether
 * they sit parked off the page, and can load their picture from a file, which refuses empty names
 * and table files.
 */
#include "platform/report/ReportElement.h"

#include "platform/TableFileGuard.h"

ReportFrame ReportFrame::all(qreal width)
{
    // Aggregate order is left, top, right, bottom, width; the colour keeps its default black.
    return {true, true, true, true, width};
}

ReportFrame ReportFrame::topOnly(qreal width)
{
    // Only the top side is drawn; the other sides stay off and the colour stays black.
    ReportFrame frame;
    frame.top = true;
    frame.width = width;
    return frame;
}

namespace {

// Every factory starts here, so visibility, font, alignment, frame and shape settings come back at
// their defaults.
ReportElement make(ReportElement::Kind kind, const QString &name, const QRectF &box)
{
    ReportElement element;
    element.kind = kind;
    element.name = name;
    element.box = box;
    return element;
}

ReportElement makeShape(ReportElement::ShapeKind kind, const QString &name, const QRectF &box, qreal penWidth)
{
    ReportElement element = make(ReportElement::Kind::Shape, name, box);
    element.shape = kind;
    element.penWidth = penWidth;
    return element;
}

} // namespace

ReportElement ReportElement::label(const QString &name, const QRectF &box, const QString &caption)
{
    ReportElement element = make(Kind::Label, name, box);
    element.text = caption;
    return element;
}

ReportElement ReportElement::dataText(const QString &name, const QRectF &box, const QString &field,
                                      const QString &displayFormat)
{
    ReportElement element = make(Kind::DataText, name, box);
    element.field = field;
    element.displayFormat = displayFormat;
    return element;
}

ReportElement ReportElement::memo(const QString &name, const QRectF &box, const QString &text)
{
    ReportElement element = make(Kind::Memo, name, box);
    element.text = text;
    return element;
}

ReportElement ReportElement::rectangle(const QString &name, const QRectF &box, qreal penWidth)
{
    return makeShape(ShapeKind::Rectangle, name, box, penWidth);
}

ReportElement ReportElement::horizontalRule(const QString &name, const QRectF &box, qreal penWidth)
{
    return makeShape(ShapeKind::HorizontalLine, name, box, penWidth);
}

ReportElement ReportElement::verticalRule(const QString &name, const QRectF &box, qreal penWidth)
{
    return makeShape(ShapeKind::VerticalLine, name, box, penWidth);
}

ReportElement ReportElement::image(const QString &name, const QRectF &box)
{
    return make(Kind::Picture, name, box);
}

bool ReportElement::isParked() const
{
    // Either coordinate reaching ParkedPosition counts, so an element moved far right or far down
    // is parked as well as one placed by park().
    return box.left() >= ParkedPosition || box.top() >= ParkedPosition;
}

bool ReportElement::loadPicture(const QString &path)
{
    // QImage warns on the console about an empty name, which only means "no picture" here; a table
    // file is never a picture, and reading it would release SQLite's locks on it.
    picture = path.isEmpty() || namesTableFile(path) ? QImage() : QImage(path);
    // True only when a picture was actually read; a failed or refused read also clears any earlier
    // picture.
    return !picture.isNull();
}
