#include "platform/report/ReportTextFit.h"

#include "platform/report/ReportUnits.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

namespace {

// Measurements are taken at 96 dots per inch, where a device pixel is a ReportPixel. Fonts are
// unhinted (toQFont), so a text measures the same share of its box at any resolution.
const QPaintDevice &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(kReportPixelsPerInch / kMillimetresPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace

int textLayoutFlags(const ReportElement &element)
{
    const int wrap = element.kind == ReportElement::Kind::Memo ? Qt::TextWordWrap : Qt::TextSingleLine;
    const Qt::Alignment horizontal = element.alignment & Qt::AlignHorizontal_Mask;
    return int(horizontal | Qt::AlignTop) | wrap | Qt::TextDontClip;
}

QRectF printedTextBox(const ReportElement &element, const ReportFont &font, const QRectF &box,
                      const QString &text)
{
    if (!element.autoSize || !element.isText())
        return box;
    const QPaintDevice &device = measuringDevice();
    const QFontMetricsF metrics(toQFont(font, &device), &device);
    QRectF fitted = box;
    qreal needed = 0;
    if (element.kind == ReportElement::Kind::Memo) {
        needed = metrics.boundingRect(QRectF(0, 0, box.width(), 0), textLayoutFlags(element), text).height();
    } else {
        fitted.setWidth(metrics.horizontalAdvance(text));
        needed = metrics.height();
    }
    fitted.setHeight(std::max(box.height(), needed));
    return fitted;
}
