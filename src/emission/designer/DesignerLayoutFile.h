#pragma once

#include "emission/designer/DesignerLayout.h"

class WorkingFolder;

// What the designer's layout file gave when it was read.
enum class LayoutRead
{
    Missing,  // no file: the defaults, the counts at 1
    Damaged,  // a file that cannot be read as this designer's layout: the defaults, and the operator told
    Obsolete, // a layout of an older program: the plain defaults; the file is to be deleted
    Read      // the stored layout
};

struct LoadedLayout
{
    DesignerLayout layout;
    LayoutRead read;
    // For a Damaged file: what is wrong with it and what becomes of it, for the operator.
    QString problem;
};

// The layout a designer starts with, as the window's creation sets it up: the defaults, then what
// the designer's file in the folder holds, the stored counts and check boxes applied to the
// handles. Reading never changes the file; an Obsolete file is the caller's to delete.
LoadedLayout loadDesignerLayout(const DesignerDescription &description, const WorkingFolder &folder);

// The window's close: the designer's obsolete file deleted, then the layout written as the one row
// of the designer's file. The row is replaced inside one transaction of the file, so a kill at any
// moment leaves the previous layout or the new one; a file that is not this designer's record is
// replaced whole by a complete new one, a damaged file first being kept aside under the name its
// problem gives. False with the reason when the file cannot be written.
bool saveDesignerLayout(const DesignerLayout &layout, const WorkingFolder &folder, QString *error);

// --- for tests ---
// Runs when the new layout is written but is not yet the file's: before the commit of the row, or
// before the complete new file takes the old one's place. A test process ends itself there to show
// what a kill at that moment leaves.
void runBeforeLayoutCommitForTests(void (*hook)());
