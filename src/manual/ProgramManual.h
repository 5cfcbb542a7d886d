#pragma once

#include "manual/Manual.h"

// What the program, quinara, tells about itself in --help and in its manual page.
Manual programManual();

// The sections both programs share: the working folder they work on and the files they keep there.
QList<ManualSection> workingFolderSections();
