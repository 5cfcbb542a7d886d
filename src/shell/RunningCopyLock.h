#pragma once

#include <QLockFile>

class WorkingFolder;

// Held for as long as the program runs: a second copy started on the same working folder finds
// it taken and ends. The lock of a copy that died is taken over.
class RunningCopyLock
{
public:
    explicit RunningCopyLock(const WorkingFolder &folder);
    bool acquire();

private:
    QLockFile m_lock;
};
