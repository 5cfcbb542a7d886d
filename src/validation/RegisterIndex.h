#pragma once

#include "platform/ZeroedArray.h"
#include "validation/RegisterEntry.h"

#include <QtGlobal>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The register held in memory beside its file, so that every lookup by card number is a direct
// index and the k-th card in number order is a logarithmic search, whatever the size of the
// register. Card numbers run from 1 to kHighestCard.
class RegisterIndex
{
public:
    static constexpr int kHighestCard = 1'000'000;

    RegisterIndex();

    static bool isCardNumber(qint64 numero) { return numero >= 1 && numero <= kHighestCard; }

    void clear();
    // False (and nothing changes) when the number is outside the bank or already present.
    bool add(const RegisterEntry &entry);
    // False when the card is not present.
    bool remove(int numero);

    // Fills an empty index with a whole register: the same checks as add(), but the ranks and the
    // lot groups are worked out once when the filler ends, in one linear pass, not card by card.
    class Filler;

    bool contains(int numero) const { return isCardNumber(numero) && (m_flags[size_t(numero)] & kPresent); }
    std::optional<RegisterEntry> entry(int numero) const;
    int count() const { return m_count; }
    // The entry at position k (0-based) in number order; k must be below count().
    RegisterEntry entryAt(int k) const;

    // Every entry in number order, walked without copying the register:
    // for (const RegisterEntry &entry : index.inNumberOrder()) ...
    class NumberOrder;
    NumberOrder inNumberOrder() const;
    // The entries of one lot ordered by launch (empty launches first), then number.
    std::vector<RegisterEntry> lotEntries(int lote) const;
    // The highest launch present in the lot (empty when the lot has no entry with a launch).
    std::optional<int> highestLaunch(int lote) const;
    bool lotHasEntries(int lote) const;
    bool hasLaunch(int lote, int lan) const;
    // The cards of one launch of a lot, in number order.
    std::vector<int> launchCards(int lote, int lan) const;

private:
    friend class NumberOrder;
    // The first card from numero on that is present, or kHighestCard + 1.
    int nextPresent(int numero) const;

    enum Flag : std::uint8_t
    {
        kPresent = 1,
        kHasLote = 2,
        kHasLan = 4
    };
    // Empty values sort before every number, as in the table's orderings.
    using Key = std::pair<qint64, qint64>;
    static qint64 keyPart(const std::optional<int> &value);
    static Key groupKey(const RegisterEntry &entry) { return {keyPart(entry.lote), keyPart(entry.lan)}; }

    RegisterEntry entryOf(int numero) const;
    // Stores the entry's card without its rank or group; false when it cannot be added.
    bool place(const RegisterEntry &entry);
    void addToRank(int numero, int delta);
    void rebuildRanksAndGroups();

    ZeroedArray<std::uint8_t> m_flags;
    ZeroedArray<qint32> m_lote;
    ZeroedArray<qint32> m_lan;
    // Fenwick tree over card numbers: the prefix sums give each card's rank in number order.
    ZeroedArray<qint32> m_rank;
    int m_count = 0;
    // Entries per (lot, launch): which launches each lot holds, without scanning the cards.
    std::map<Key, int> m_groups;
};

// A walk over a million cards calls these once per card: they stay inline.
inline int RegisterIndex::nextPresent(int numero) const
{
    // Ends at the sentinel: the flags run to kHighestCard, and no card is present beyond it.
    while (numero <= kHighestCard && !(m_flags[size_t(numero)] & kPresent))
        ++numero;
    return numero;
}

inline RegisterEntry RegisterIndex::entryOf(int numero) const
{
    const size_t at = size_t(numero);
    RegisterEntry entry{numero, std::nullopt, std::nullopt};
    if (m_flags[at] & kHasLote)
        entry.lote = m_lote[at];
    if (m_flags[at] & kHasLan)
        entry.lan = m_lan[at];
    return entry;
}

class RegisterIndex::Filler
{
public:
    explicit Filler(RegisterIndex &index) : m_index(index) { m_index.clear(); }
    ~Filler() { m_index.rebuildRanksAndGroups(); }
    Filler(const Filler &) = delete;
    Filler &operator=(const Filler &) = delete;

    bool add(const RegisterEntry &entry) { return m_index.place(entry); }

private:
    RegisterIndex &m_index;
};

class RegisterIndex::NumberOrder
{
public:
    class iterator
    {
    public:
        using value_type = RegisterEntry;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        RegisterEntry operator*() const { return m_index->entryOf(m_numero); }
        iterator &operator++()
        {
            m_numero = m_index->nextPresent(m_numero + 1);
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator &other) const { return m_numero == other.m_numero; }

    private:
        friend class NumberOrder;
        iterator(const RegisterIndex *index, int numero) : m_index(index), m_numero(numero) {}

        const RegisterIndex *m_index = nullptr;
        int m_numero = 0;
    };

    explicit NumberOrder(const RegisterIndex &index) : m_index(index) {}
    iterator begin() const { return {&m_index, m_index.nextPresent(1)}; }
    iterator end() const { return {&m_index, kHighestCard + 1}; }

private:
    const RegisterIndex &m_index;
};

inline RegisterIndex::NumberOrder RegisterIndex::inNumberOrder() const
{
    return NumberOrder(*this);
}
