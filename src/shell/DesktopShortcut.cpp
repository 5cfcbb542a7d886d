/*
 * Copies a desktop shortcut only when the desktop folder has none. The source is the first
 * installed menu entry found in the menu folders, or the working folder's own file when no entry
 * is found.
 */
#include "shell/DesktopShortcut.h"

#include "manual/ProgramIdentity.h"
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString shortcutSource(const WorkingFolder &folder, const QStringList &applicationFolders)
{
    // The installed entry is named by the program's app id, not by kDesktopShortcutFile.
    const QString installedEntry = QString::fromLatin1(kProgramAppId) + QLatin1String(".desktop");
    for (const QString &applications : applicationFolders) {
        const QString entry = QDir(applications).filePath(installedEntry);
        if (QFile::exists(entry))
            return entry;
    }
    // The fallback is returned without checking that it exists; copyDesktopShortcut checks that.
    return folder.resolve(QString::fromLatin1(kDesktopShortcutFile));
}

} // namespace

DesktopPlaces DesktopPlaces::ofThisUser()
{
    return {QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
            QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)};
}

bool copyDesktopShortcut(const WorkingFolder &folder, const DesktopPlaces &places)
{
    // Without a desktop folder there is nowhere to copy to.
    if (places.desktopFolder.isEmpty())
        return false;
    const QString source = shortcutSource(folder, places.applicationFolders);
    const QString target = QDir(places.desktopFolder).filePath(QString::fromLatin1(kDesktopShortcutFile));
    // Copies nothing when the source is missing or a shortcut is already on the desktop.
    if (!QFile::exists(source) || QFile::exists(target))
        return false;
    return QFile::copy(source, target); // QFile::copy never overwrites
}
