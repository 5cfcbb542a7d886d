#pragma once

#include <QString>
#include <QStringList>

class WorkingFolder;

// The shortcut's name on the desktop, and of the one scripts/run leaves in the working folder.
inline constexpr const char *kDesktopShortcutFile = "quinara.desktop";

// Where the shortcut goes, and the menu folders where an installed entry is looked for.
struct DesktopPlaces
{
    QString desktopFolder;
    QStringList applicationFolders; // searched in order; the first entry found is the one used

    // This user's desktop folder and the desktop's menu folders.
    static DesktopPlaces ofThisUser();
};

// The desktop shortcut of the program: when the desktop folder has none, the installed entry (the
// menu entry the package installs, named by the program's AppStream id) is copied there, or, when
// the program is not installed, quinara.desktop of the working folder. An existing shortcut is
// never replaced.
bool copyDesktopShortcut(const WorkingFolder &folder, const DesktopPlaces &places);
