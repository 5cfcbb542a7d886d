#include "shell/RunningCopyLock.h"

#include "platform/WorkingFolder.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// A copy writes its name into the lock the moment it creates it; a lock still unreadable after
// this long was left half-written by a copy that is gone.
constexpr qint64 kWritingTimeMs = 2000;

} // namespace

RunningCopyLock::RunningCopyLock(const WorkingFolder &folder)
    : m_path(folder.resolve("quinara.lock")), m_lock(m_path)
{
    // Never stale by age: only a lock whose process has gone is taken over.
    m_lock.setStaleLockTime(0);
}

RunningCopyLock::Outcome RunningCopyLock::acquire()
{
    if (m_lock.tryLock(0))
        return Outcome::Acquired;
    if (m_lock.error() == QLockFile::LockFailedError) {
        if (!namesNoLiveCopy())
            return Outcome::HeldByRunningCopy;
        if (m_lock.removeStaleLockFile() && m_lock.tryLock(0))
            return Outcome::Acquired;
    }
    m_error =
        QStringLiteral("A trava %1, que impede duas cópias do programa na mesma pasta, não pôde ser "
                       "obtida. Verifique se ela é um arquivo comum que o programa pode apagar e gravar.")
            .arg(m_path);
    return Outcome::Unusable;
}

bool RunningCopyLock::namesNoLiveCopy()
{
    qint64 pid = 0;
    QString host, application;
    if (m_lock.getLockInfo(&pid, &host, &application))
        return false; // a readable lock of a dead copy was taken over by tryLock already
    const QFileInfo file(m_path);
    if (!file.isFile())
        return true;
    return file.lastModified().msecsTo(QDateTime::currentDateTime()) > kWritingTimeMs;
}
