#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The cards that stand complete after the last pass, each with the set of its parts complete: the
// whole card (bit 0) in full-card play, columns B to O (bits 0 to 4) and lines 1 to 5 (bits 5 to
// 9) in line and column play. It lives from one pass to the next, so a pass changes only the
// cards that gained or lost a part, and the memo finds its n-th winner line by counts kept per
// block of cards instead of walking every winner before it.
class WinningCards
{
public:
    static constexpr std::uint16_t kFullCard = 1;
    static int columnPart(int column) { return column; } // 0 for B
    static int linePart(int row) { return 5 + row; }     // 0 for the top line

    // No card complete, for a list of that many cards.
    void reset(int cards);
    int cards() const { return int(m_parts.size()); }
    std::uint16_t parts(int position) const { return m_parts[size_t(position)]; }
    void setParts(int position, std::uint16_t parts);
    // The parts of every card together: one winner line each.
    long long count() const { return m_count; }
    // The card and the part of the n-th winner line, in card order, then part order.
    std::pair<int, int> at(long long n) const;

private:
    static constexpr int kBlock = 1024;

    std::vector<std::uint16_t> m_parts;
    std::vector<int> m_blockCounts; // parts complete in each block of kBlock cards
    long long m_count = 0;
};
