#pragma once

#include "platform/ZeroedArray.h"

#include <QString>

#include <array>
#include <memory>
#include <string_view>

// Every card face the program can print or check, looked up by card number. A face is kept as
// the 50 digits it is stored as (two per number, column by column), so printing and checking a
// card never convert it. Filled once at start-up, then only read, and every lookup is an index:
// scoring a million cards after each ball cannot afford a search.
//
// Memory is taken only where faces are held: the cards are grouped in blocks of one huge page
// (2 MB), allocated on the first face stored in them, so the 8,999 built-in faces take one block
// and the full bank about 51 MB.
class CardBank
{
public:
    static constexpr int kCardCount = 1'000'000;
    static constexpr int kFaceLength = 50;
    static constexpr int kNumbersPerFace = 25;
    static constexpr size_t kEntrySize = kFaceLength + 1; // the length, then the characters
    static constexpr int kCardsPerBlock = (2 << 20) / kEntrySize;

    CardBank();
    ~CardBank();
    CardBank(const CardBank &) = delete;
    CardBank &operator=(const CardBank &) = delete;

    static bool isCardNumber(qint64 card) { return card >= 1 && card <= kCardCount; }

    // The card's stored digits; empty when the bank holds nothing for that number, so callers
    // need no range check of their own.
    std::string_view faceOf(int card) const;
    // One number of the face as its two stored digits; empty where a short face has none.
    std::string_view faceNumber(int card, int position) const;
    bool hasFace(int card) const { return !faceOf(card).empty(); }

    // Stores the first 50 characters of the text as the card's face; numbers outside the bank are
    // ignored.
    void setFace(int card, std::string_view text);
    void clear();

    // Bytes held for faces: whole blocks, as allocated.
    size_t memoryHeld() const;

private:
    struct Entry
    {
        unsigned char length;
        char text[kFaceLength];
    };
    static_assert(sizeof(Entry) == kEntrySize);
    using Block = ZeroedArray<Entry>;
    static constexpr int kBlockCount = (kCardCount + kCardsPerBlock - 1) / kCardsPerBlock;

    std::array<std::unique_ptr<Block>, kBlockCount> m_blocks;
};

// Inline: scoring and the draw's start look up every card of the bank in a row.
inline std::string_view CardBank::faceOf(int card) const
{
    if (!isCardNumber(card))
        return {};
    const int index = card - 1;
    const Block *block = m_blocks[size_t(index / kCardsPerBlock)].get();
    if (!block)
        return {};
    const Entry &entry = (*block)[size_t(index % kCardsPerBlock)];
    return {entry.text, entry.length};
}

// The face position p as an integer (the text "07" is 7), or 0 where the face has no number there.
int faceNumberValue(const CardBank &bank, int card, int position);
