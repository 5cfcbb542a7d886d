#pragma once

#include "platform/ZeroedArray.h"

#include <QString>

#include <array>
#include <memory>
#include <string_view>

// The 1,000,000 card faces, indexed by card number. A face is 50 decimal digits: the 25 numbers
// of the card as two digits each, column B first, each column top to bottom. The bank is filled
// once at start-up and read-only afterwards; every lookup is a direct index.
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

    // The face of the card, 0 to 50 characters; empty for a number outside 1 to 1,000,000.
    std::string_view FaceOf(int card) const;
    // The two characters of number position 1 to 25, or an empty text where the face has none.
    std::string_view FaceNumber(int card, int position) const;
    bool hasFace(int card) const { return !FaceOf(card).empty(); }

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

// The face position p as an integer (the text "07" is 7), or 0 where the face has no number there.
int faceNumberValue(const CardBank &bank, int card, int position);
