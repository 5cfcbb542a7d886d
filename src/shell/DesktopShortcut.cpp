#include "shell/DesktopShortcut.h"

#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFile>

bool copyDesktopShortcut(const WorkingFolder &folder, const QString &desktopFolder)
{
    const QString source = folder.resolve(QString::fromLatin1(kDesktopShortcutFile));
    const QString target = QDir(desktopFolder).filePath(QString::fromLatin1(kDesktopShortcutFile));
    if (desktopFolder.isEmpty() || !QFile::exists(source) || QFile::exists(target))
        return false;
    return QFile::copy(source, target); // QFile::copy never overwrites
}
