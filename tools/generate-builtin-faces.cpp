// Writes src/carddata/BuiltInFaces.cpp from the recipe. Run once; the result is committed and
// must never be regenerated with another recipe.
#include "builtinfaces/BuiltInFacesRecipe.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s ARQUIVO.cpp\n", argv[0]);
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("// Generated once by tools/generate-builtin-faces. Never edit or regenerate: cards printed\n"
               "// from these faces are verified against them.\n"
               "#include \"carddata/BuiltInFaces.h\"\n\n"
               "const char BuiltInFaces::kText[kCount * kFaceLength + 1] =\n",
               out);
    for (const std::string &face : generateBuiltInFaces())
        std::fprintf(out, "    \"%s\"\n", face.c_str());
    std::fputs("    ;\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
