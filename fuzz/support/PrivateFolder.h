#pragma once

#include "platform/WorkingFolder.h"

#include <QByteArray>
#include <QString>

// The working folder of this fuzzing process alone, made once: a new folder on tmpfs where there
// is one (SQLite's syncs cost nothing there), also named by QUINARA_HOME, so that no reader ever
// reaches the operator's own folder. Each input starts from it empty.
namespace PrivateFolder {

const WorkingFolder &folder();
// Removes whatever the previous input left, so that no input depends on another.
void empty();
// Writes the bytes as the named file of the folder; false when they could not be written.
bool writeFile(const QString &name, const QByteArray &bytes);
// The bytes of the named file, or a null array when there is no such file.
QByteArray readFile(const QString &name);

} // namespace PrivateFolder
