/*
 * Swaps a finished file into a target's place in a fixed order: sync the new file's bytes, run the
 * optional test hook, rename it over the target, then sync the target's folder. The hook is
 * file-wide state, set by runBeforeFileReplacementForTests and read on every replacement.
 */
#include "platform/FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void (*g_beforeReplacement)() = nullptr;

bool syncPath(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The descriptor is closed whether or not fsync succeeded; a failed open or fsync both report
    // false.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool replaceFileAtomically(const QString &completeFile, const QString &target, QString *error)
{
    const QByteArray from = QFile::encodeName(completeFile);
    const QByteArray to = QFile::encodeName(target);
    // A failed sync stops before the rename, so the target is never replaced by bytes that may not
    // have reached the disk.
    if (!syncPath(from, O_RDONLY)) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (g_beforeReplacement)
        g_beforeReplacement();
    if (::rename(from.constData(), to.constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The rename itself is durable only once the folder that records it is.
    syncPath(QFile::encodeName(QFileInfo(target).absolutePath()), O_RDONLY | O_DIRECTORY);
    return true;
}

void runBeforeFileReplacementForTests(void (*hook)())
{
    g_beforeReplacement = hook;
}
