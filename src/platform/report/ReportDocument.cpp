/*
 * Turns a laid-out form into pages. visitPage walks the placements the layout gives for a page,
 * moving to each placement's row and running the band hook, then hands each visible element with
 * its font, text and printed box to a visitor. Painting, image rendering and collecting texts or
 * pictures are visitors over that same walk, so each of them re-runs the hooks.
 */
#include "platform/report/ReportDocument.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportTextFit.h"

#include <QPainter>

#include <cmath>

namespace {

class TextCollector : public ReportPageVisitor
{
public:
    explicit TextCollector(QList<PrintedText> &texts) : m_texts(texts) {}

    // Remembers the row of the band being visited, so each text collected after it carries that
    // row.
    void band(const BandPlacement &placement) override { m_row = placement.row; }
    void element(const ReportElement &element, const ReportFont &, const QRectF &box,
                 const QString &text) override
    {
        if (element.isText())
            m_texts.append({element.name, text, box, m_row});
    }

private:
    QList<PrintedText> &m_texts;
    int m_row = -1;
};

class PictureCollector : public ReportPageVisitor
{
public:
    explicit PictureCollector(QList<PrintedPicture> &pictures) : m_pictures(pictures) {}

    void band(const BandPlacement &) override {}
    void element(const ReportElement &element, const ReportFont &, const QRectF &box,
                 const QString &) override
    {
        // Pictures with no image loaded are left out.
        if (element.kind == ReportElement::Kind::Picture && !element.picture.isNull())
            m_pictures.append({element.name, box, element.picture});
    }

private:
    QList<PrintedPicture> &m_pictures;
};

} // namespace

ReportDocument::ReportDocument(ReportForm &form, ReportDataSource &rows)
    : m_form(form), m_rows(rows), m_layout(form, rows)
{
}

QString ReportDocument::textOf(const ReportElement &element, int row) const
{
    if (element.kind != ReportElement::Kind::DataText)
        return element.text;
    // A data-bound text in a band placed without a row (row -1) prints empty instead of reading
    // whichever row is current.
    return row >= 0 ? applyDisplayFormat(m_rows.field(element.field), element.displayFormat) : QString();
}

void ReportDocument::visitPage(int page, ReportPageVisitor &visitor)
{
    const QRectF paper(QPointF(0, 0), pageSize());
    for (const BandPlacement &placement : m_layout.page(page)) {
        if (placement.row >= 0)
            m_rows.moveTo(placement.row);
        // The hook runs before the band's elements are read, so whatever it changes on the band
        // shows on this page; the page number it receives is one-based.
        m_form.runBandHook({*placement.band, placement.row, page + 1, placement.groupRowCount, m_rows});
        visitor.band(placement);
        for (const ReportElement &element : placement.band->elements()) {
            // Hidden and parked elements are skipped before their text is computed.
            if (!element.visible || element.isParked())
                continue;
            const ReportFont &font = element.font ? *element.font : placement.band->font;
            const QString text = textOf(element, placement.row);
            const QRectF box =
                printedTextBox(element, font, element.box.translated(placement.rect.topLeft()), text);
            // A rule's box may have no height; anything wholly off the paper prints nowhere.
            if (!paper.intersects(box.adjusted(-1, -1, 1, 1)))
                continue;
            visitor.element(element, font, box, text);
        }
    }
}

QList<PrintedPicture> ReportDocument::pagePictures(int page)
{
    QList<PrintedPicture> pictures;
    PictureCollector collector(pictures);
    visitPage(page, collector);
    return pictures;
}

void ReportDocument::paintPage(int page, QPainter &painter)
{
    // Counts every painting, including those that renderPage makes.
    ++m_pagesPainted;
    painter.save();
    // Clipping to the paper keeps drawing inside the page, and save and restore leave the caller's
    // painter as it was.
    painter.setClipRect(QRectF(QPointF(0, 0), pageSize()));
    ReportPainter reportPainter(painter);
    visitPage(page, reportPainter);
    painter.restore();
}

QImage ReportDocument::renderPage(int page, qreal scale)
{
    const QSizeF size = pageSize() * scale;
    // The size rounds up, so a fractional edge still gets a pixel: 595.3 by 842 at scale 2 gives a
    // 1191 by 1684 image.
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintPage(page, painter);
    return image;
}

QList<PrintedText> ReportDocument::pageTexts(int page)
{
    QList<PrintedText> texts;
    TextCollector collector(texts);
    visitPage(page, collector);
    return texts;
}
