#include "shell/KilledRunLeftovers.h"

#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A CARTGRAF file's name, then the six letters and digits its temporary file adds.
bool isExportTemporaryName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^CARTGRAF\\d*\\.CSV\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// An export keeps its temporary file locked while it writes (CartgrafFile); the lock goes with
// the process that held it, so a file nobody locks belongs to no export still running.
void removeUnlessLocked(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
}

} // namespace

void removeKilledRunLeftovers(const WorkingFolder &folder)
{
    const QDir dir(folder.path());
    const QStringList candidates =
        dir.entryList({QStringLiteral("cartgraf*.csv.*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : candidates) {
        if (isExportTemporaryName(name))
            removeUnlessLocked(dir.filePath(name));
    }

    // QSettings' own lock: taking it succeeds only when the copy that left it is gone (or it is
    // an unreadable remnant), and letting it go removes the file.
    const QString settingsLock = folder.resolve(QStringLiteral("quinara.ini.lock"));
    if (QFile::exists(settingsLock)) {
        QLockFile lock(settingsLock);
        if (lock.tryLock(0))
            lock.unlock();
    }
}
