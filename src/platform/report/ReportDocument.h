#pragma once

#include "platform/report/ReportLayout.h"

#include <QImage>
#include <QList>

class QPainter;
class ReportPageVisitor;

// A text element as printed on a page, for tests and text dumps.
struct PrintedText
{
    QString elementName;
    QString text;
    QRectF box; // ReportPixel from the paper's top-left corner
    int row;    // the data row of its band, -1 for none
};

// A picture element as printed on a page, for tests that look at it alone (a barcode read by a
// scanner aimed at it).
struct PrintedPicture
{
    QString elementName;
    QRectF box;   // ReportPixel from the paper's top-left corner
    QImage image; // the picture as its band printed it (the band hook may change it per row)
};

// A form over its rows, ready to be shown, printed or saved. Page n is laid out and painted only
// when it is asked for, and nothing of it is kept afterwards: the preview, the printer, PDF files
// and test images all paint through paintPage(). Where the pages start is worked out once, on
// first use: make a new document after changing the form's page set-up or band heights (element
// changes, which the band hook makes all the time, need nothing).
class ReportDocument
{
public:
    ReportDocument(ReportForm &form, ReportDataSource &rows);

    ReportForm &form() { return m_form; }
    int pageCount() { return m_layout.pageCount(); }
    QSizeF pageSize() const { return m_form.page().size(); }

    // Paints page 0 .. pageCount() - 1 with a painter whose coordinates are ReportPixel from the
    // paper's top-left corner. Runs the form's band hook before each band.
    void paintPage(int page, QPainter &painter);
    // The page on white, scale device pixels per ReportPixel.
    QImage renderPage(int page, qreal scale = 1.0);
    // The text elements that print on the page, with their texts as printed.
    QList<PrintedText> pageTexts(int page);
    // The picture elements that print on the page.
    QList<PrintedPicture> pagePictures(int page);

    // Walks what prints on the page, band by band and element by element, shapes included.
    void visitPage(int page, ReportPageVisitor &visitor);

    // How many times a page has been painted since the document was made.
    int pagesPainted() const { return m_pagesPainted; }

private:
    QString textOf(const ReportElement &element, int row) const;

    ReportForm &m_form;
    ReportDataSource &m_rows;
    ReportLayout m_layout;
    int m_pagesPainted = 0;
};
