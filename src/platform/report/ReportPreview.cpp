/*
 * Opens the preview window for a report or, while tests record, notes what would have been shown.
 * The recorder and the list of wanted pages are file-level state. startRecording sets them, show
 * reads them, and takeShown hands the records back.
 */
#include "platform/report/ReportPreview.h"

#include "platform/MessageBox.h"
#include "platform/TestRecorder.h"
#include "platform/dialogs/PrinterSetupDialog.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreviewWindow.h"

#include <QPrinter>

namespace {

TestRecorder<ReportPreview::Shown> recorder;
QList<int> pagesWanted; // by index, as given to startRecording()

void record(ReportDocument &document)
{
    ReportPreview::Shown shown{document.form().name(), document.pageCount(), {}};
    for (int wanted : std::as_const(pagesWanted)) {
        // Negative indexes count from the end: with 7 pages, -1 is 6 and 0 stays 0.
        const int index = wanted < 0 ? shown.pageCount + wanted : wanted;
        const bool known =
            std::any_of(shown.pages.cbegin(), shown.pages.cend(),
                        [index](const ReportPreview::Page &page) { return page.index == index; });
        // Indexes out of range are skipped. So are repeats: with the default {0, -1}, a one-page
        // report records page 0 only once.
        if (index < 0 || index >= shown.pageCount || known)
            continue;
        // Rendered now, while the document's rows can still be read.
        shown.pages.append({index, document.renderPage(index), document.pageTexts(index)});
    }
    recorder.record(shown);
}

} // namespace

void ReportPreview::show(ReportDocument &document, QWidget *parent)
{
    if (recorder.isRecording()) {
        record(document);
        return;
    }
    ReportPreviewWindow window(document, parent);
    window.exec();
}

void ReportPreview::startRecording(const QList<int> &pagesToRecord)
{
    recorder.start();
    pagesWanted = pagesToRecord;
}

QList<ReportPreview::Shown> ReportPreview::takeShown()
{
    return recorder.takeRequests();
}

bool printWithPrinterSetup(ReportDocument &document, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    // When the operator cancels the dialog, nothing is printed.
    if (!PrinterSetupDialog::run(printer, parent))
        return false;
    QString error;
    if (!printReport(document, printer, &error)) {
        MessageBox::information(parent, QStringLiteral("Impressão"), error);
        return false;
    }
    return true;
}
