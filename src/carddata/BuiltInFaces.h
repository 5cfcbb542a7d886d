#pragma once

#include <string_view>

// The faces of cards 1 to 8,999 that the program carries inside itself. They were generated once
// (tools/generate-builtin-faces) and must never change: cards printed from them are verified
// against them later.
namespace BuiltInFaces {

inline constexpr int kCount = 8999;
inline constexpr int kFaceLength = 50;
extern const char kText[kCount * kFaceLength + 1];

inline std::string_view face(int card)
{
    return {kText + (card - 1) * kFaceLength, size_t(kFaceLength)};
}

}  // namespace BuiltInFaces
