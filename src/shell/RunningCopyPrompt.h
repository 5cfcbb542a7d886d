#pragma once

#include "shell/RunningCopyLock.h"

// What the start does with the outcome of taking the running-copy lock, once a window can be
// shown: a live copy here ends this one silently; a lock that cannot be used is said; the lock of
// another computer is offered to the operator to take over. True when this copy may go on.
bool settleRunningCopyLock(RunningCopyLock &lock, RunningCopyLock::Outcome outcome);
