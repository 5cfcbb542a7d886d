// Renders inputs of the generated form of a table file target as inputs of its raw form: the
// byte that picks the file, then the file SQLite wrote. Files SQLite reads are where the raw
// form's mutations must start; random bytes almost never get past a database's first page.
// Usage: render-<target> OUTPUT_FOLDER INPUT...
#include "PrivateFolder.h"
#include "TableRecipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Uso: %s PASTA_DE_SAIDA ENTRADA...\n", argv[0]);
        return 2;
    }
    prepareTableFuzzing();
    const std::vector<TableFileTarget> targets = tableFileTargets();
    const QDir output(QFile::decodeName(argv[1]));
    for (int i = 2; i < argc; ++i) {
        QFile in(QFile::decodeName(argv[i]));
        if (!in.open(QIODevice::ReadOnly))
            return std::fprintf(stderr, "%s não pôde ser lido\n", argv[i]), 1;
        const QByteArray recipe = in.readAll();
        FuzzedDataProvider input(reinterpret_cast<const uint8_t *>(recipe.constData()),
                                 size_t(recipe.size()));
        const TableFileTarget &target = placeTableFromRecipe(input, targets);
        QFile out(output.filePath(QFileInfo(in).fileName()));
        if (!out.open(QIODevice::WriteOnly))
            return std::fprintf(stderr, "%s não pôde ser gravado\n", qPrintable(out.fileName())), 1;
        out.putChar(char(&target - targets.data()));
        out.write(PrivateFolder::readFile(target.fileName));
    }
    return 0;
}
