#pragma once

#include "emission/designer/DesignerLayout.h"

class WorkingFolder;

// What the designer's layout file gave when it was read.
enum class LayoutRead
{
    Missing,  // no file: the defaults, the counts at 1
    Foreign,  // a file that cannot be read as this designer's layout: treated as missing
    Obsolete, // a layout of an older program: the plain defaults; the file is to be deleted
    Read      // the stored layout
};

struct LoadedLayout
{
    DesignerLayout layout;
    LayoutRead read;
};

// The layout a designer starts with, as the window's creation sets it up: the defaults, then what
// the designer's file in the folder holds, the stored counts and check boxes applied to the
// handles. Reading never changes the file; an Obsolete file is the caller's to delete.
LoadedLayout loadDesignerLayout(const DesignerDescription &description, const WorkingFolder &folder);

// The window's close: the designer's obsolete file deleted, then the layout written as the one row
// of the designer's file, which replaces the previous one whole. False with the reason when the
// file cannot be written.
bool saveDesignerLayout(const DesignerLayout &layout, const WorkingFolder &folder, QString *error);
