#pragma once

#include "platform/ZeroedArray.h"
#include "validation/RegisterIndex.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CardBank;

// One card in the draw: its 25 numbers as values, ready to be compared with the drawn balls
// without reading text, and the register data the memo prints beside it. Card 1,000,000 keeps its
// full number here; only its printed six-digit field wraps to 000000.
struct CompetingCard
{
    std::array<std::uint8_t, 25> numbers; // by face position - 1; 0 where the face has no number
    std::uint8_t hasLote;
    std::uint8_t hasLan; // only meaningful with a lot
    std::int32_t numero;
    std::int32_t lote;
    std::int32_t lan;
};

// The cards that compete in the current draw, in card-number order: every card of the register
// when the draw starts. The memory is taken once, for the most cards the register can hold, and
// its pages are only touched as cards are written, so a small event costs little.
class CompetingList
{
public:
    static constexpr int kEntryTextLength = 63;

    CompetingList();
    ~CompetingList();

    // Replaces the list with every card of the register, in one pass over it.
    void build(const RegisterIndex::NumberOrder &cards, const CardBank &bank);
    void clear() { m_count = 0; }

    int count() const { return m_count; }
    // Position k from 0 to count() - 1.
    const CompetingCard &at(int k) const { return (*m_cards)[size_t(k)]; }
    const CompetingCard *begin() const { return m_count ? &at(0) : nullptr; }
    const CompetingCard *end() const { return begin() + m_count; }
    // The card's place in the list; nothing when it does not compete.
    std::optional<int> positionOf(int numero) const;

    // The fixed 63-character form of an entry, as the memo and the scoring table show a card:
    // 50 face digits, the six-digit card number, the lot in four digits and the launch in three
    // (blanks where the register has none).
    static QByteArray entryText(const CompetingCard &card);
    // Its last two fields: the lot in four digits and the launch in three, or blanks.
    static QByteArray loteText(const CompetingCard &card);
    static QByteArray lanText(const CompetingCard &card);

private:
    std::unique_ptr<ZeroedArray<CompetingCard>> m_cards;
    int m_count = 0;
};
