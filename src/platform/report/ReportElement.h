#pragma once

#include "platform/report/ReportFont.h"
#include "platform/report/ReportUnits.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

// Lines drawn along the sides of a band or element box.
struct ReportFrame
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    qreal width = 1; // ReportPixel
    QColor color = Qt::black;

    static ReportFrame all(qreal width = 1);
    static ReportFrame topOnly(qreal width = 1);
    bool any() const { return left || top || right || bottom; }
};

// One positioned thing of a band. Its box is in ReportPixel from the band's top-left corner. The
// name lets later code find the element on its form and change it (caption, picture, colour,
// position, visibility); the form keeps every change until the next one.
struct ReportElement
{
    enum class Kind
    {
        Label,    // a fixed caption
        DataText, // a field of the current row, through a display format
        Shape,    // a rectangle or a rule
        Picture,  // an image stretched to the box
        Memo      // several lines, wrapped to the box width
    };
    enum class ShapeKind
    {
        Rectangle,
        HorizontalLine,
        VerticalLine
    };

    Kind kind = Kind::Label;
    QString name;
    QRectF box;
    bool visible = true;

    // Texts (Label, DataText, Memo).
    QString text;                   // the caption of a Label, the lines of a Memo
    QString field;                  // DataText: the field shown
    QString displayFormat;          // DataText: such as 000000; empty shows the value as it is
    std::optional<ReportFont> font; // none: the band's font, colour included
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = false;            // the box fits the text (printedTextBox); left-aligned texts
    std::optional<QColor> background; // none: transparent
    ReportFrame frame;

    // Shapes.
    ShapeKind shape = ShapeKind::Rectangle;
    qreal penWidth = 1; // ReportPixel; 0 draws no outline
    QColor penColor = Qt::black;
    std::optional<QColor> fill = QColor(Qt::white); // none: not filled

    // Pictures.
    QImage picture;

    static ReportElement label(const QString &name, const QRectF &box, const QString &caption);
    static ReportElement dataText(const QString &name, const QRectF &box, const QString &field,
                                  const QString &displayFormat = {});
    static ReportElement memo(const QString &name, const QRectF &box, const QString &text = {});
    static ReportElement rectangle(const QString &name, const QRectF &box, qreal penWidth = 1);
    static ReportElement horizontalRule(const QString &name, const QRectF &box, qreal penWidth = 1);
    static ReportElement verticalRule(const QString &name, const QRectF &box, qreal penWidth = 1);
    static ReportElement image(const QString &name, const QRectF &box);

    void moveTo(qreal left, qreal top) { box.moveTo(left, top); }
    // Moves the element to the ParkedPosition, where it prints nowhere.
    void park() { box.moveTo(ParkedPosition, ParkedPosition); }
    bool isParked() const;
    bool isText() const { return kind == Kind::Label || kind == Kind::DataText || kind == Kind::Memo; }

    // Loads the picture from the file; an unreadable file leaves the element without a picture.
    bool loadPicture(const QString &path);
    void clearPicture() { picture = QImage(); }
};
