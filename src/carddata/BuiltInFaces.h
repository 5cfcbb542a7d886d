#pragma once

#include <string_view>

// The faces of cards 1 to 8,999 that the program carries inside itself. They were generated once
// (tools/generate-builtin-faces) into src/carddata/data/builtin-faces.txt, which the build embeds,
// and must never change: cards printed from them are verified against them later.
namespace BuiltInFaces {

inline constexpr int kCount = 8999;
inline constexpr int kFaceLength = 50;

struct Face
{
    char digits[kFaceLength + 1];
};
extern const Face kFaces[kCount];

inline std::string_view face(int card)
{
    return {kFaces[card - 1].digits, size_t(kFaceLength)};
}

} // namespace BuiltInFaces
