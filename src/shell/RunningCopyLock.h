#pragma once

#include <QLockFile>
#include <QString>

class WorkingFolder;

// Held for as long as the program runs: a second copy started on the same working folder finds
// it taken and ends. A lock that names no live copy (its copy died, or a power cut left it empty
// or unreadable) is taken over. A lock written on another computer cannot be checked from here:
// only the operator knows whether the program still runs there, so it is never taken over unasked.
class RunningCopyLock
{
public:
    enum class Outcome
    {
        Acquired,
        HeldByRunningCopy, // a live copy on this computer
        HeldOnAnotherHost, // ownerHost() names the computer; takeOver() once the operator agrees
        Unusable           // neither taken nor held by anyone: errorString() says why
    };

    explicit RunningCopyLock(const WorkingFolder &folder);
    Outcome acquire();
    // Removes the lock of another computer and takes it: Acquired, or Unusable.
    Outcome takeOver();

    QString path() const { return m_path; }
    QString ownerHost() const { return m_ownerHost; }
    QString errorString() const { return m_error; }

private:
    struct Owner;
    Outcome judgeHeldLock();
    Outcome replaceLeftover();
    bool beingWritten() const;

    QString m_path;
    QLockFile m_lock;
    QString m_ownerHost;
    QString m_error;
};
