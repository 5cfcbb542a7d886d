#include "platform/dialogs/QtFileDialog.h"

#include "platform/dialogs/NameOnlyIconProvider.h"

#include <QFileDialog>

namespace {

// The folder to show and the file to preselect, as Qt reads a path given to its constructor.
void startAt(QFileDialog &dialog, const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfo start(folder);
    if (start.isDir()) {
        dialog.setDirectory(folder);
        return;
    }
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

} // namespace

QString runQtFileDialog(QWidget *parent, FileDialog::Purpose purpose, const QString &caption,
                        const QString &folder, const QString &filter)
{
    const bool opening = purpose == FileDialog::Purpose::Open;
    // Qt's own dialog, never the desktop's, whose file lists look inside the files; the folder is
    // given only once the dialog tells files apart by their names alone.
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&NameOnlyIconProvider::instance());
    dialog.setNameFilter(filter);
    startAt(dialog, folder);
    dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo de arquivo:"));
    dialog.setLabelText(QFileDialog::Accept, opening ? QStringLiteral("Abrir") : QStringLiteral("Salvar"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
