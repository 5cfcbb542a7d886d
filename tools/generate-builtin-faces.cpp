// Writes src/carddata/data/builtin-faces.txt (one face per line) from the recipe. Run once; the
// result is committed and must never be regenerated with another recipe.
#include "builtinfaces/BuiltInFacesRecipe.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s ARQUIVO.txt\n", argv[0]);
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (const std::string &face : generateBuiltInFaces())
        std::fprintf(out, "%s\n", face.c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}
