#pragma once

#include <QString>

class WorkingFolder;

// The desktop shortcut of the program: when quinara.desktop lies in the working folder and the
// desktop folder has none, it is copied there. An existing shortcut is never replaced.
inline constexpr const char *kDesktopShortcutFile = "quinara.desktop";
bool copyDesktopShortcut(const WorkingFolder &folder, const QString &desktopFolder);
