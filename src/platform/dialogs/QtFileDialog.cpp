#include "platform/dialogs/QtFileDialog.h"

#include <QFileDialog>

QString runQtFileDialog(QWidget *parent, FileDialog::Purpose purpose, const QString &caption,
                        const QString &folder, const QString &filter)
{
    const bool opening = purpose == FileDialog::Purpose::Open;
    QFileDialog dialog(parent, caption, folder, filter);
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
