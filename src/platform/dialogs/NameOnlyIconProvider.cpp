/*
 * Gives the file lists of dialogs one shared provider whose icons and type texts come from each
 * entry's name and directory flag, not from its contents.
 */
#include "platform/dialogs/NameOnlyIconProvider.h"

#include <QFileSystemModel>
#include <QWidget>

NameOnlyIconProvider &NameOnlyIconProvider::instance()
{
    // Built on first use and kept until the program exits, so the pointers dialogs hold stay
    // valid.
    static NameOnlyIconProvider provider;
    return provider;
}

void NameOnlyIconProvider::guardFileListsOf(QWidget &dialog)
{
    const auto lists = dialog.findChildren<QFileSystemModel *>();
    for (QFileSystemModel *list : lists)
        list->setIconProvider(&instance());
}

// QFileInfo::isDir() asks the file system about the entry (stat), which never opens the file.
QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    if (info.isDir())
        return QStringLiteral("Pasta");
    const QString suffix = info.suffix();
    // For example, ordem.cds reads "Arquivo CDS", and a name without a suffix reads "Arquivo".
    return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(suffix.toUpper());
}
