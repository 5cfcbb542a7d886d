/*
 * Keeps the register in arrays indexed by card number (flags, lot, launch), beside a Fenwick tree
 * counting present cards and a map counting entries per (lot, launch) key. add and remove keep all
 * three in step card by card. Filler uses place alone, then rebuilds ranks and groups once.
 * Lookups by number read the arrays directly, and entryAt descends the tree. Lot and launch
 * queries consult the map first and scan the arrays only when it shows a match.
 */
#include "validation/RegisterIndex.h"

#include <algorithm>
#include <limits>

namespace {

// The largest power of two not above the highest card: the first step of the rank search.
constexpr int highestRankStep()
{
    int step = 1;
    // For 1,000,000 this gives 524,288; doubling again would pass the highest card.
    while (step * 2 <= RegisterIndex::kHighestCard)
        step *= 2;
    return step;
}

} // namespace

RegisterIndex::RegisterIndex()
    : m_flags(size_t(kHighestCard) + 1), m_lote(size_t(kHighestCard) + 1), m_lan(size_t(kHighestCard) + 1),
      m_rank(size_t(kHighestCard) + 1)
{
}

qint64 RegisterIndex::keyPart(const std::optional<int> &value)
{
    // Stored values are ints, so the qint64 minimum can never collide with a real lot or launch.
    return value ? qint64(*value) : std::numeric_limits<qint64>::min();
}

void RegisterIndex::clear()
{
    if (m_count == 0)
        return; // already all zero: taking a card out undoes every mark its adding made
    // m_lote and m_lan keep stale values, but they are read only when the flags say so.
    m_flags.zero();
    m_rank.zero();
    m_count = 0;
    m_groups.clear();
}

void RegisterIndex::addToRank(int numero, int delta)
{
    // Climbs to every tree node whose range covers numero. For example, 6 touches 6, 8, 16 and so
    // on up to 524,288, then stops above the highest card.
    for (int i = numero; i <= kHighestCard; i += i & -i)
        m_rank[size_t(i)] += delta;
}

bool RegisterIndex::place(const RegisterEntry &entry)
{
    if (!isCardNumber(entry.numero) || contains(entry.numero))
        return false;
    const size_t at = size_t(entry.numero);
    // The flags, not the stored 0, tell an empty lot from lot 0.
    m_flags[at] = std::uint8_t(kPresent | (entry.lote ? kHasLote : 0) | (entry.lan ? kHasLan : 0));
    m_lote[at] = entry.lote.value_or(0);
    m_lan[at] = entry.lan.value_or(0);
    ++m_count;
    return true;
}

bool RegisterIndex::add(const RegisterEntry &entry)
{
    if (!place(entry))
        return false;
    addToRank(entry.numero, 1);
    ++m_groups[groupKey(entry)];
    return true;
}

void RegisterIndex::rebuildRanksAndGroups()
{
    // Each node of the tree starts as its own card and passes its sum on to its parent.
    for (int i = 1; i <= kHighestCard; ++i)
        m_rank[size_t(i)] = (m_flags[size_t(i)] & kPresent) ? 1 : 0;
    // Each node adds its finished total to its parent, and a parent's index is always higher.
    // Going upward therefore completes each node before passing it on; for example, nodes 2 and 3
    // both feed node 4.
    for (int i = 1; i <= kHighestCard; ++i) {
        const int parent = i + (i & -i);
        if (parent <= kHighestCard)
            m_rank[size_t(parent)] += m_rank[size_t(i)];
    }
    // Cards of one lot and launch mostly lie together: count runs, not cards, in the map.
    m_groups.clear();
    std::optional<Key> run;
    int runLength = 0;
    // A key can occur in several separate runs, so each run is added with += rather than assigned.
    for (int numero = nextPresent(1); numero <= kHighestCard; numero = nextPresent(numero + 1)) {
        const Key key = groupKey(entryOf(numero));
        if (run != key) {
            if (run)
                m_groups[*run] += runLength;
            run = key;
            runLength = 0;
        }
        ++runLength;
    }
    if (run)
        m_groups[*run] += runLength;
}

bool RegisterIndex::remove(int numero)
{
    if (!contains(numero))
        return false;
    const auto group = m_groups.find(groupKey(entryOf(numero)));
    // A present card was counted under its key by add or rebuild, so the find succeeds. Keys that
    // drop to zero are erased, so the lot queries see only keys that have entries.
    if (--group->second == 0)
        m_groups.erase(group);
    m_flags[size_t(numero)] = 0;
    addToRank(numero, -1);
    --m_count;
    return true;
}

std::optional<RegisterEntry> RegisterIndex::entry(int numero) const
{
    if (!contains(numero))
        return std::nullopt;
    return entryOf(numero);
}

RegisterEntry RegisterIndex::entryAt(int k) const
{
    // Out of range gives a default entry with numero 0.
    if (k < 0 || k >= m_count)
        return {};
    // Descend the tree: the card whose rank (1-based) is k + 1.
    int position = 0;
    int remaining = k + 1;
    // Ends at the largest position whose prefix count is below k + 1. For example, with cards 3, 7
    // and 9 present and k = 1, it stops at 6 (prefix holds card 3 only) and returns card 7.
    for (int step = highestRankStep(); step > 0; step /= 2) {
        const int next = position + step;
        if (next <= kHighestCard && m_rank[size_t(next)] < remaining) {
            position = next;
            remaining -= m_rank[size_t(next)];
        }
    }
    return entryOf(position + 1);
}

bool RegisterIndex::lotHasEntries(int lote) const
{
    // Pairing the lot with the minimum launch finds that lot's first key, including one with an
    // empty launch.
    const auto it = m_groups.lower_bound({lote, std::numeric_limits<qint64>::min()});
    return it != m_groups.end() && it->first.first == lote;
}

std::vector<RegisterEntry> RegisterIndex::lotEntries(int lote) const
{
    std::vector<RegisterEntry> lot;
    if (!lotHasEntries(lote))
        return lot;
    for (int numero = 1; numero <= kHighestCard; ++numero) {
        const size_t at = size_t(numero);
        if ((m_flags[at] & kHasLote) && m_lote[at] == lote)
            lot.push_back(entryOf(numero));
    }
    // Collected in number order already; a stable sort by launch keeps it within each launch.
    std::stable_sort(lot.begin(), lot.end(), [](const RegisterEntry &a, const RegisterEntry &b) {
        return keyPart(a.lan) < keyPart(b.lan);
    });
    return lot;
}

std::optional<int> RegisterIndex::highestLaunch(int lote) const
{
    // Stepping back from just past the lot lands on its largest key. If that key is the empty
    // launch, the lot has no numbered launch.
    auto it = m_groups.upper_bound({lote, std::numeric_limits<qint64>::max()});
    if (it == m_groups.begin())
        return std::nullopt;
    --it;
    if (it->first.first != lote || it->first.second == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return int(it->first.second);
}

bool RegisterIndex::hasLaunch(int lote, int lan) const
{
    return m_groups.count({lote, lan}) > 0;
}

std::vector<int> RegisterIndex::launchCards(int lote, int lan) const
{
    std::vector<int> cards;
    if (!hasLaunch(lote, lan))
        return cards;
    // Both flags are required, so the stored zeros of an empty lot or launch never match lot 0 or
    // launch 0.
    const std::uint8_t both = kHasLote | kHasLan;
    for (int numero = 1; numero <= kHighestCard; ++numero) {
        const size_t at = size_t(numero);
        if ((m_flags[at] & both) == both && m_lote[at] == lote && m_lan[at] == lan)
            cards.push_back(numero);
    }
    return cards;
}
