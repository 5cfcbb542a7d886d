#pragma once

#include "platform/report/ReportForm.h"

#include <QList>

// A report form written down as plain data: what makeReportForm() turns into a ReportForm. Forms are
// described rather than coded so that each is a table a reader can check against its printout, a
// designer can edit and a golden file can hold.
//
// Band heights and element boxes are in the description's unit (ReportLength); the form keeps them
// in ReportPixel. Line widths (frames, pens) are always ReportPixel and font sizes in their font's
// own unit. The fields are in the order designated initializers must follow.

enum class ReportLength
{
    ReportPixel, // 1/96 inch, as the forms' run-time positions are given
    Millimetre   // as the forms' designs are measured
};

struct ReportElementDescription
{
    ReportElement::Kind kind = ReportElement::Kind::Label;
    QString name;
    QRectF box; // from the band's top-left corner
    bool visible = true;

    // Texts (Label, DataText, Memo); see ReportElement.
    QString text;
    QString field;
    QString displayFormat;
    std::optional<ReportFont> font; // none: the band's font
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = false;
    std::optional<QColor> background;
    ReportFrame frame;

    // Shapes.
    ReportElement::ShapeKind shape = ReportElement::ShapeKind::Rectangle;
    qreal penWidth = 1;
    QColor penColor = Qt::black;
    std::optional<QColor> fill = QColor(Qt::white);

    // Pictures: the image file loaded into the element when the form is made (a resource path
    // such as ":/..." included); a file that cannot be read leaves the element without a picture.
    QString pictureFile;
};

struct ReportBandDescription
{
    ReportBand::Kind kind = ReportBand::Kind::Detail;
    QString name;
    qreal height = 0;
    ReportFont font;
    std::optional<QColor> background;
    ReportFrame frame;
    QString groupField;
    QList<ReportElementDescription> elements; // in drawing order
};

struct ReportFormDescription
{
    QString name;
    QString title; // what the operator reads as the document's name
    ReportPage page;
    ReportLength unit = ReportLength::ReportPixel;
    QList<ReportBandDescription> bands; // one of each kind; a later band of a kind replaces the earlier
};

// The form the description gives, its lengths in ReportPixel. The band hook is the caller's to set.
ReportForm makeReportForm(const ReportFormDescription &description);
