#include "carddata/CardBank.h"

#include <algorithm>
#include <cstring>

CardBank::CardBank() : m_entries(new Entry[kCardCount]())
{
}

std::string_view CardBank::FaceOf(int card) const
{
    if (!isCardNumber(card))
        return {};
    const Entry &entry = m_entries[card - 1];
    return {entry.text, entry.length};
}

std::string_view CardBank::FaceNumber(int card, int position) const
{
    if (position < 1 || position > kNumbersPerFace)
        return {};
    const std::string_view face = FaceOf(card);
    const size_t start = size_t(2 * position - 2);
    if (start >= face.size())
        return {};
    return face.substr(start, 2);
}

void CardBank::setFace(int card, std::string_view text)
{
    if (!isCardNumber(card))
        return;
    Entry &entry = m_entries[card - 1];
    entry.length = static_cast<unsigned char>(std::min<size_t>(text.size(), kFaceLength));
    std::memcpy(entry.text, text.data(), entry.length);
}

void CardBank::clear()
{
    std::fill_n(m_entries.get(), kCardCount, Entry{});
}

int faceNumberValue(const CardBank &bank, int card, int position)
{
    int value = 0;
    for (char c : bank.FaceNumber(card, position)) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}
