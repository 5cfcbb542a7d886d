#include "platform/dialogs/PrinterSetupDialog.h"

#include "platform/TestRecorder.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// A test only counts the showings; the printer's own settings are checked on the printed pages.
struct Showing
{
};

TestRecorder<Showing, PrinterSetupDialog::Choice> recorder;

} // namespace

bool PrinterSetupDialog::run(QPrinter &printer, QWidget *parent)
{
    if (recorder.isRecording()) {
        const Choice choice = recorder.ask({}).value_or(Choice::cancelled());
        if (choice.accepted) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice.pdfFile);
        }
        return choice.accepted;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrinterSetupDialog::startRecording()
{
    recorder.start();
}

void PrinterSetupDialog::setNextChoice(const Choice &choice)
{
    recorder.queueAnswer(choice);
}

int PrinterSetupDialog::takeShownCount()
{
    return int(recorder.takeRequests().size());
}
