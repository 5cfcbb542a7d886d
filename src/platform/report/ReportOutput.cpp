/*
 * Turns a report document into output, either a PDF file or printed pages. Both ways give the
 * device the form's whole paper, refuse a target that names a system table file, start a painter
 * and hand a page range to paintPages. paintPages scales ReportPixel up to the device's resolution
 * and paints one page at a time. The PDF goes through a save file, so the target changes only when
 * it is committed.
 */
#include "platform/report/ReportOutput.h"

#include "platform/TableFileGuard.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportUnits.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace {

// Pages first .. last (from 0) on a device that starts on a fresh page; one page is painted and
// handed to the device before the next is laid out.
void paintPages(ReportDocument &document, QPagedPaintDevice &device, QPainter &painter, int first, int last)
{
    // Device dots per ReportPixel: a 600 dpi device gives 600 / 96 = 6.25, so a 96-pixel band
    // becomes 600 dots, one inch.
    const qreal scale = device.logicalDpiX() / kReportPixelsPerInch;
    for (int page = first; page <= last; ++page) {
        // The device already stands on a fresh page, so newPage() comes only between pages;
        // calling it for the first page would leave a blank page in front.
        if (page > first)
            device.newPage();
        // save() and restore() keep the scale from piling up: without them the second page would
        // be scaled twice.
        painter.save();
        painter.scale(scale, scale);
        document.paintPage(page, painter);
        painter.restore();
    }
}

QString cannotWrite(const QString &path, const QString &why)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, why);
}

} // namespace

bool writeReportPdf(ReportDocument &document, const QString &path, QString *error)
{
    // Checked before the file is opened, so a system table is never truncated.
    if (namesTableFile(path)) {
        *error = cannotWrite(path, QStringLiteral("é uma tabela do sistema"));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = cannotWrite(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Quinara Pro"));
        writer.setTitle(document.form().title());
        writer.setPageLayout(document.form().page().pageLayout());
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Drops the temporary file; the target stays as it was.
            file.cancelWriting();
            *error = cannotWrite(path, QStringLiteral("falha ao iniciar o PDF"));
            return false;
        }
        // A document with zero pages paints nothing, and the loop does not run.
        paintPages(document, writer, painter, 0, document.pageCount() - 1);
        painter.end();
    }
    // If the commit fails, the old file at the path is kept.
    if (!file.commit()) {
        *error = cannotWrite(path, file.errorString());
        return false;
    }
    return true;
}

void preparePrinter(QPrinter &printer, ReportDocument &document)
{
    // Full page puts the painter's origin at the paper's corner, which is where placements are
    // measured from.
    printer.setFullPage(true);
    printer.setPageLayout(document.form().page().pageLayout());
    printer.setDocName(document.form().title());
}

bool printReport(ReportDocument &document, QPrinter &printer, QString *error)
{
    const int count = document.pageCount();
    int first = 0;
    int last = count - 1;
    // The dialog's pages count from 1, and 0 means no bound. With 5 pages and a range of 4 to 9,
    // first is 3 and last is clamp(8, 3, 4) = 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, count - 1);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, count - 1);
    }
    // Only output to a file is checked; a physical printer has no file name.
    if (!printer.outputFileName().isEmpty() && namesTableFile(printer.outputFileName())) {
        *error = cannotWrite(printer.outputFileName(), QStringLiteral("é uma tabela do sistema"));
        return false;
    }
    // Set again so drawing starts at the paper's corner, whether or not preparePrinter was called.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    paintPages(document, printer, painter, first, last);
    painter.end();
    return true;
}
