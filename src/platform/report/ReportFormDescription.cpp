/*
 * Turns a plain-data description into a ReportForm, copying each band and element field by field.
 * Band heights and element boxes are converted from millimetres when the description's unit says
 * so.
 */
#include "platform/report/ReportFormDescription.h"

namespace {

qreal toPixels(qreal length, ReportLength unit)
{
    return unit == ReportLength::Millimetre ? fromMm(length) : length;
}

QRectF toPixels(const QRectF &box, ReportLength unit)
{
    // All four values go through the millimetre conversion, size as well as position.
    return unit == ReportLength::Millimetre ? rectFromMm(box.x(), box.y(), box.width(), box.height()) : box;
}

ReportElement makeElement(const ReportElementDescription &d, ReportLength unit)
{
    ReportElement element;
    element.kind = d.kind;
    element.name = d.name;
    element.box = toPixels(d.box, unit);
    element.visible = d.visible;
    element.text = d.text;
    element.field = d.field;
    element.displayFormat = d.displayFormat;
    element.font = d.font;
    element.alignment = d.alignment;
    element.autoSize = d.autoSize;
    element.background = d.background;
    // Frame, pen width and font are copied as given, each keeping its own unit.
    element.frame = d.frame;
    element.shape = d.shape;
    element.penWidth = d.penWidth;
    element.penColor = d.penColor;
    element.fill = d.fill;
    // Skipping an empty name leaves the element with no picture, as loadPicture would.
    if (!d.pictureFile.isEmpty())
        element.loadPicture(d.pictureFile);
    return element;
}

} // namespace

ReportForm makeReportForm(const ReportFormDescription &description)
{
    ReportForm form(description.name);
    form.setTitle(description.title);
    form.page() = description.page;
    for (const ReportBandDescription &d : description.bands) {
        // addBand replaces an earlier band of the same kind, so only the later description's
        // elements end up on it.
        ReportBand &band = form.addBand(d.kind, d.name, toPixels(d.height, description.unit));
        band.font = d.font;
        band.background = d.background;
        band.frame = d.frame;
        band.groupField = d.groupField;
        for (const ReportElementDescription &element : d.elements)
            band.add(makeElement(element, description.unit));
    }
    return form;
}
