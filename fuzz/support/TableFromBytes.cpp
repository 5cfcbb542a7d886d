// The raw form of a table file target: after the first byte, which picks the file, the input is
// the file's bytes, as a damaged disk or another program could leave them. Its seeds are files of
// the generated form (see RenderTableSeeds.cpp), so that the mutations start from what SQLite reads.
#include "FuzzCheck.h"
#include "PrivateFolder.h"
#include "TableFileTarget.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    prepareTableFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<TableFileTarget> targets = tableFileTargets();
    if (size == 0)
        return 0;
    const TableFileTarget &target = targets[data[0] % targets.size()];
    PrivateFolder::empty();
    fuzzCheck(PrivateFolder::writeFile(
                  target.fileName, QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1))),
              "o arquivo de entrada pôde ser gravado na pasta de trabalho");
    target.read(PrivateFolder::folder());
    return 0;
}
