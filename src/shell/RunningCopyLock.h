#pragma once

#include <QLockFile>
#include <QString>

class WorkingFolder;

// Held for as long as the program runs: a second copy started on the same working folder finds
// it taken and ends. A lock that names no live copy (its copy died, or a power cut left it empty
// or unreadable) is taken over.
class RunningCopyLock
{
public:
    enum class Outcome
    {
        Acquired,
        HeldByRunningCopy,
        Unusable // neither taken nor held by anyone: errorString() says why
    };

    explicit RunningCopyLock(const WorkingFolder &folder);
    Outcome acquire();
    QString errorString() const { return m_error; }

private:
    bool namesNoLiveCopy();

    QString m_path;
    QLockFile m_lock;
    QString m_error;
};
