#include "shell/RunningCopyLock.h"

#include "platform/WorkingFolder.h"

RunningCopyLock::RunningCopyLock(const WorkingFolder &folder) : m_lock(folder.resolve("quinara.lock"))
{
    // Never stale by age: only a lock whose process has gone is taken over.
    m_lock.setStaleLockTime(0);
}

bool RunningCopyLock::acquire()
{
    return m_lock.tryLock(0);
}
