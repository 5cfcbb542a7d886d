/*
 * Builds random card faces as 50-digit strings, two digits per number and five numbers per column,
 * with the columns in order. random feeds below, below feeds the partial shuffle in next, and next
 * records each face through reserve. m_given holds the number set of every face given or reserved,
 * so next draws again until it finds a set not yet known.
 */
#include "carddata/FaceGenerator.h"

#include <array>
#include <numeric>

FaceNumberSet faceNumberSet(std::string_view face)
{
    FaceNumberSet set = 0;
    // Reads the face two digits at a time and ignores a trailing odd digit; a pair outside 1 to
    // 75, such as "00", adds no bit. Example: "0516" sets bits 4 and 15.
    for (size_t i = 0; i + 1 < face.size(); i += 2) {
        const int number = (face[i] - '0') * 10 + (face[i + 1] - '0');
        if (number >= 1 && number <= 75)
            set |= FaceNumberSet(1) << (number - 1);
    }
    return set;
}

FaceGenerator::FaceGenerator(std::uint64_t seed) : m_state(seed) {}

// splitmix64: small, fast, and defined bit for bit, unlike the standard distributions.
std::uint64_t FaceGenerator::random()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

unsigned FaceGenerator::below(unsigned bound)
{
    // Takes the high 64 bits of the 128-bit product, which maps the random value into 0 to
    // bound-1; with bound 15 the top of the range gives 14.
    return unsigned((static_cast<unsigned __int128>(random()) * bound) >> 64);
}

bool FaceGenerator::reserve(std::string_view face)
{
    return m_given.insert(faceNumberSet(face)).second;
}

std::string FaceGenerator::next()
{
    for (;;) {
        std::string face;
        face.reserve(50);
        for (int column = 0; column < 5; ++column) {
            std::array<int, 15> numbers;
            std::iota(numbers.begin(), numbers.end(), column * 15 + 1);
            // The first five places of a Fisher-Yates shuffle: five distinct numbers in random order.
            for (unsigned i = 0; i < 5; ++i) {
                // Swaps place i with a random place from i to 14, so numbers[i] comes from those
                // not yet taken; column 2 draws from 31 to 45.
                std::swap(numbers[i], numbers[i + below(15 - i)]);
                face += char('0' + numbers[i] / 10);
                face += char('0' + numbers[i] % 10);
            }
        }
        // A face whose 25 numbers match a known face, in any order, is drawn again.
        if (reserve(face))
            return face;
    }
}
