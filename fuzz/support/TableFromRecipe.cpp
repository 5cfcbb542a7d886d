// The generated form of a table file target: the input chooses the file's fields and values
// (TableRecipe.h), SQLite writes the file, the target reads it.
#include "PrivateFolder.h"
#include "TableRecipe.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    prepareTableFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<TableFileTarget> targets = tableFileTargets();
    FuzzedDataProvider input(data, size);
    placeTableFromRecipe(input, targets).read(PrivateFolder::folder());
    return 0;
}
