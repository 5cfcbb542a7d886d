/*
 * Tells whether a path, or the file a link in it leads to, has a table file's ending, compared
 * without regard to case.
 */
#include "platform/TableFileGuard.h"

#include <QFileInfo>

namespace {

bool isTableFileName(const QString &name)
{
    for (const char *ending : {".cds", ".cds-wal", ".cds-shm", ".cds-journal"}) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool namesTableFile(const QString &path)
{
    if (isTableFileName(QFileInfo(path).fileName()))
        return true;
    // The canonical path resolves every link, so a link named photo.png that points to a .cds
    // counts as the table.
    const QString target = QFileInfo(path).canonicalFilePath(); // empty for a missing file
    return !target.isEmpty() && isTableFileName(QFileInfo(target).fileName());
}
