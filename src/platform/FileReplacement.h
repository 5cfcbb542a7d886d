#pragma once

#include <QString>

// Puts a complete new file in the place of another in one step: a reader, or a kill at any
// moment, finds either the old file or the whole new one, never neither. The new file's bytes
// reach the disk before the rename, and the rename before this returns.
bool replaceFileAtomically(const QString &completeFile, const QString &target, QString *error);

// --- for tests ---
// Runs at the last moment before the new file takes the old one's place; a test process ends
// itself there to show what a kill at that moment leaves.
void runBeforeFileReplacementForTests(void (*hook)());
