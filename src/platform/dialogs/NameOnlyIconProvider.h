#pragma once

#include <QFileIconProvider>

class QWidget;

// Icons and kinds of the files a dialog lists, told from their names alone. Qt's own provider reads
// the first bytes of every file whose extension it does not know, the .cds tables among them, and
// closing that file releases the locks SQLite holds on the table in this process: another program
// closing the register afterwards deletes its write-ahead log while the window still writes into it.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    // The one the program's dialogs share: a dialog keeps a pointer to it, so it outlives them all.
    static NameOnlyIconProvider &instance();

    // Gives every file list inside a dialog built by Qt (the print dialog's file-name completion)
    // this provider. Call it right after building the dialog: the lists are filled from the event
    // loop, so nothing has been looked at yet.
    static void guardFileListsOf(QWidget &dialog);

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
