#include "platform/dialogs/PrinterSetupDialog.h"

#include <QList>
#include <QPrintDialog>
#include <QPrinter>

namespace {

struct Recorder
{
    bool recording = false;
    QList<PrinterSetupDialog::Choice> choices;
    int shown = 0;
};

Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

}  // namespace

bool PrinterSetupDialog::run(QPrinter &printer, QWidget *parent)
{
    if (recorder().recording) {
        ++recorder().shown;
        const Choice choice =
            recorder().choices.isEmpty() ? Choice::cancelled() : recorder().choices.takeFirst();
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
    recorder() = Recorder();
    recorder().recording = true;
}

void PrinterSetupDialog::setNextChoice(const Choice &choice)
{
    recorder().choices.append(choice);
}

int PrinterSetupDialog::takeShownCount()
{
    return std::exchange(recorder().shown, 0);
}
