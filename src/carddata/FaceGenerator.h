#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

// The set of numbers on a face as a bit mask: bit n-1 stands for number n (1 to 75).
using FaceNumberSet = unsigned __int128;
FaceNumberSet faceNumberSet(std::string_view face);

// Deterministic source of random card faces: each column holds five distinct numbers of its
// range in random order, and no face repeats the set of numbers of a face it has already given
// or been told about. The same seed gives the same faces on every machine.
class FaceGenerator
{
public:
    explicit FaceGenerator(std::uint64_t seed);

    // Remembers a face given elsewhere, so that no later face holds the same 25 numbers.
    // Returns false when a face with the same numbers was known already.
    bool reserve(std::string_view face);
    std::string next();

private:
    struct SetHash
    {
        size_t operator()(FaceNumberSet set) const
        {
            return std::hash<std::uint64_t>()(std::uint64_t(set) ^
                                              std::uint64_t(set >> 64) * 0x9E3779B97F4A7C15ull);
        }
    };

    std::uint64_t random();
    unsigned below(unsigned bound);

    std::uint64_t m_state;
    std::unordered_set<FaceNumberSet, SetHash> m_given;
};
