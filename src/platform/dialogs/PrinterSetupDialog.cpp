#include "platform/dialogs/PrinterSetupDialog.h"

#include "platform/TestRecorder.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/NameOnlyIconProvider.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// A test only counts the showings; the printer's own settings are checked on the printed pages.
struct Showing
{
};

TestRecorder<Showing, PrinterSetupDialog::Choice> recorder;

// The print dialog's button for choosing the output file opens a file dialog of Qt's own, which
// looks inside the files it lists; ours tells them apart by name.
void chooseOutputFileWithOurDialog(QPrintDialog &dialog)
{
    auto *browse = dialog.findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
    auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!browse || !fileName)
        return;
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, fileName] {
        const QString chosen =
            FileDialog::saveFileName(&dialog, QStringLiteral("Imprimir em arquivo"), fileName->text(),
                                     QStringLiteral("Arquivos PDF (*.pdf)"));
        if (!chosen.isEmpty())
            fileName->setText(chosen);
    });
}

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
    NameOnlyIconProvider::guardFileListsOf(dialog);
    chooseOutputFileWithOurDialog(dialog);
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
