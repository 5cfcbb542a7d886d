#pragma once

#include "TableFileTarget.h"

#include <fuzzer/FuzzedDataProvider.h>

// Writes, through SQLite, a table file in the layout the program's tables have (a field list and
// the rows), with what the input chooses: the target's own fields as they are, altered (renamed,
// retyped, missing from the list or from the rows) or invented; rows of values of any SQLite type;
// and what another program could add to the file (an index, triggers that refuse changes, rows
// without row ids). Raw bytes rarely get past SQLite's first page; these files reach the reader.
void writeTableFromRecipe(FuzzedDataProvider &input, const TableFileTarget &target, const QString &path);

// Empties the private folder and writes there the file the input describes; returns the target
// the input picked, whose file it is.
const TableFileTarget &placeTableFromRecipe(FuzzedDataProvider &input,
                                            const std::vector<TableFileTarget> &targets);
