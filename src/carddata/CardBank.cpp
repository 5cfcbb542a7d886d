/*
 * Stores card faces in fixed blocks of entries indexed by card number. A block is allocated on the
 * first face written into it. Each entry keeps a length byte and up to 50 characters, and a length
 * of zero reads back as "no face".
 */
#include "carddata/CardBank.h"

#include <algorithm>
#include <cstring>

CardBank::CardBank() = default;
CardBank::~CardBank() = default;

std::string_view CardBank::faceNumber(int card, int position) const
{
    // Positions are 1-based, so position 1 starts at character 0. A face of odd length can give a
    // one-character piece for its last number.
    if (position < 1 || position > kNumbersPerFace)
        return {};
    const std::string_view face = faceOf(card);
    const size_t start = size_t(2 * position - 2);
    if (start >= face.size())
        return {};
    return face.substr(start, 2);
}

void CardBank::setFace(int card, std::string_view text)
{
    if (!isCardNumber(card))
        return;
    const int index = card - 1;
    // With 51-byte entries, a block holds 2,097,152 / 51 = 41,120 cards. The 25th and last block
    // therefore holds only 13,120.
    std::unique_ptr<Block> &block = m_blocks[size_t(index / kCardsPerBlock)];
    if (!block) {
        // Zeroed: every face of the block empty. The last block holds only the cards that remain.
        const int first = index / kCardsPerBlock * kCardsPerBlock;
        block = std::make_unique<Block>(size_t(std::min(kCardsPerBlock, kCardCount - first)));
    }
    Entry &entry = (*block)[size_t(index % kCardsPerBlock)];
    // Text past 50 characters is dropped. Empty text sets the length to zero, which makes the card
    // read as having no face again.
    entry.length = static_cast<unsigned char>(std::min<size_t>(text.size(), kFaceLength));
    std::memcpy(entry.text, text.data(), entry.length);
}

void CardBank::clear()
{
    for (std::unique_ptr<Block> &block : m_blocks)
        block.reset();
}

size_t CardBank::memoryHeld() const
{
    size_t held = 0;
    // Counts whole allocated blocks: one full block is 41,120 × 51 = 2,097,120 bytes.
    for (const std::unique_ptr<Block> &block : m_blocks)
        held += block ? block->size() * sizeof(Entry) : 0;
    return held;
}

int faceNumberValue(const CardBank &bank, int card, int position)
{
    // A missing number and the stored text "00" both give 0.
    int value = 0;
    for (char c : bank.faceNumber(card, position)) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}
