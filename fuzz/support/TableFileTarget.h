#pragma once

#include "platform/LocalTable.h"

#include <QStringList>

#include <functional>
#include <vector>

// A reader of one kind of table file, fuzzed in two forms of input that share it: a file generated
// from the input's choice of fields and values (TableFromRecipe.cpp), and the input's bytes taken
// as the file itself (TableFromBytes.cpp). Each form puts the file in the empty private folder,
// then the target reads it as the program does.
struct TableFileTarget
{
    QString fileName; // in the working folder
    // The fields of a sound file of this kind, and texts that mean something among its values:
    // what a generated file starts from, so that most inputs get past the first checks.
    QList<FieldDef> fields;
    QStringList words;
    // Reads the file, and stops the process (fuzzCheck) where a rule of the reading is broken.
    std::function<void(const WorkingFolder &folder)> read;
};

// The files of this kind the program reads: one, or one per designer for the layout files. The
// input's first choice picks one.
std::vector<TableFileTarget> tableFileTargets();

// Called once, before any table file is opened. SQLite gives each connection two large blocks up
// front (its lookaside and a first batch of cache pages); under ASan every such block is mapped and
// filled anew at each connection, and the readers open several per input. Without them SQLite
// allocates as it goes, which ASan checks just as well, several times faster.
void prepareTableFuzzing();
