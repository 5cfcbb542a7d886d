#include "platform/Random.h"

#include <QRandomGenerator>

#include <limits>
#include <random>

namespace {

class SystemEntropy : public RandomSource
{
public:
    quint32 next() override { return QRandomGenerator::system()->generate(); }
};

// std::mt19937_64 with its seed sequence is defined to the bit by the C++ standard, so a seed gives
// the same draws on every machine and compiler.
class SeededSource : public RandomSource
{
public:
    explicit SeededSource(quint64 seed)
    {
        std::seed_seq sequence{quint32(seed), quint32(seed >> 32)};
        m_engine.seed(sequence);
    }
    quint32 next() override { return quint32(m_engine() >> 32); }

private:
    std::mt19937_64 m_engine;
};

std::unique_ptr<RandomSource> &source()
{
    static std::unique_ptr<RandomSource> instance = std::make_unique<SystemEntropy>();
    return instance;
}

// A number below `span` (1 to 2^32) from whole 32-bit words, without the bias of `word % span`
// (which favours the low numbers whenever span does not divide 2^32). Lemire's method: the high
// half of word * span is the result, and the few words whose low half falls in the uneven
// remainder are drawn again.
quint32 below(quint64 span)
{
    if (span > std::numeric_limits<quint32>::max())
        return source()->next();
    const auto bound = quint32(span);
    quint64 product = quint64(source()->next()) * bound;
    if (quint32(product) < bound) {
        const quint32 unevenRemainder = quint32(-bound) % bound; // 2^32 mod bound
        while (quint32(product) < unevenRemainder)
            product = quint64(source()->next()) * bound;
    }
    return quint32(product >> 32);
}

} // namespace

int Random::between(int low, int high)
{
    if (low > high)
        std::swap(low, high);
    const quint64 span = quint64(qint64(high) - qint64(low)) + 1;
    return int(qint64(low) + qint64(below(span)));
}

quint32 Random::word()
{
    return source()->next();
}

void Random::useSeedForTests(quint64 seed)
{
    source() = std::make_unique<SeededSource>(seed);
}

void Random::useSourceForTests(std::unique_ptr<RandomSource> replacement)
{
    if (!replacement)
        return useSystemEntropy();
    source() = std::move(replacement);
}

void Random::useSystemEntropy()
{
    source() = std::make_unique<SystemEntropy>();
}
