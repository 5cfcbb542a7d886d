#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>

// A source of uniformly distributed 32-bit words, the raw material of every random choice.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual quint32 next() = 0;
};

// The program's one source of chance: every draw, shuffle or random pick goes through it. It draws
// from the operating system's entropy, so no one can foresee or replay a draw. Tests switch it to
// a seeded mode that repeats the same sequence for the same seed, or give it a source of their own.
// The seeded and test sources serve one thread; the operating system's serves any.
class Random
{
public:
    // A whole number from low to high, both included, every one equally likely. Bounds given in
    // the wrong order are taken the right way round.
    static int between(int low, int high);

    // A 32-bit word, every value equally likely: the raw material of keys and seeds.
    static quint32 word();

    // Puts the items in an order where every arrangement is equally likely.
    template <typename List> static void shuffle(List &items)
    {
        using std::swap;
        for (int last = int(items.size()) - 1; last > 0; --last)
            swap(items[last], items[between(0, last)]);
    }

    // --- for tests ---
    static void useSeedForTests(quint64 seed);
    static void useSourceForTests(std::unique_ptr<RandomSource> source);
    static void useSystemEntropy();
};
