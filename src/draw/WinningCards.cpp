/*
 * Holds each card's complete parts as a bit set, with a running count per block of 1024 cards.
 * at() skips whole blocks before scanning bits.
 */
#include "draw/WinningCards.h"

#include <bit>

void WinningCards::reset(int cards)
{
    m_parts.assign(size_t(cards), 0);
    m_blockCounts.assign(size_t((cards + kBlock - 1) / kBlock), 0);
    m_count = 0;
}

void WinningCards::setParts(int position, std::uint16_t parts)
{
    std::uint16_t &held = m_parts[size_t(position)];
    // The change in set bits updates both counts; going from 0b101 to 0b111 adds one.
    const int change = std::popcount(parts) - std::popcount(held);
    held = parts;
    m_blockCounts[size_t(position / kBlock)] += change;
    m_count += change;
}

std::pair<int, int> WinningCards::at(long long n) const
{
    size_t block = 0;
    for (; n >= m_blockCounts[block]; ++block)
        n -= m_blockCounts[block];
    for (size_t position = block * kBlock;; ++position) {
        std::uint16_t parts = m_parts[position];
        for (; parts; parts &= std::uint16_t(parts - 1), --n) {
            if (n == 0)
                return {int(position), std::countr_zero(parts)};
        }
    }
}
