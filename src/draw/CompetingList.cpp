#include "draw/CompetingList.h"

#include "carddata/CardBank.h"
#include "validation/RegisterIndex.h"

#include <string_view>

namespace {

// Two stored digits as a number; anything else (a short or damaged face) is no number at all.
std::uint8_t numberAt(std::string_view face, int position)
{
    const size_t at = size_t(position) * 2;
    if (at + 2 > face.size())
        return 0;
    const char tens = face[at], units = face[at + 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return 0;
    return std::uint8_t((tens - '0') * 10 + (units - '0'));
}

// The numbers of a face, position by position. A whole face of digits, the usual case, is turned
// in one branch-free pass the compiler can vectorise; only another face is taken number by number.
void readNumbers(std::string_view face, std::array<std::uint8_t, 25> &numbers)
{
    if (face.size() == size_t(CardBank::kFaceLength)) {
        unsigned notDigits = 0;
        for (size_t position = 0; position < 25; ++position) {
            const unsigned tens = unsigned(std::uint8_t(face[2 * position])) - '0';
            const unsigned units = unsigned(std::uint8_t(face[2 * position + 1])) - '0';
            notDigits |= unsigned(tens > 9) | unsigned(units > 9);
            numbers[position] = std::uint8_t(tens * 10 + units);
        }
        if (!notDigits)
            return;
    }
    for (int position = 0; position < 25; ++position)
        numbers[size_t(position)] = numberAt(face, position);
}

// The last `width` digits of the value, as a field of that width.
void appendLastDigits(QByteArray &text, qint64 value, int width)
{
    qint64 modulus = 1;
    for (int i = 0; i < width; ++i)
        modulus *= 10;
    const qint64 digits = ((value % modulus) + modulus) % modulus;
    text += QByteArray::number(digits).rightJustified(width, '0');
}

} // namespace

CompetingList::CompetingList() = default;
CompetingList::~CompetingList() = default;

void CompetingList::build(const RegisterIndex::NumberOrder &cards, const CardBank &bank)
{
    if (!m_cards)
        m_cards = std::make_unique<ZeroedArray<CompetingCard>>(size_t(RegisterIndex::kHighestCard));
    m_count = 0;
    for (const RegisterEntry &entry : cards) {
        CompetingCard &card = (*m_cards)[size_t(m_count++)];
        readNumbers(bank.FaceOf(entry.numero), card.numbers);
        card.numero = entry.numero;
        card.hasLote = entry.lote.has_value();
        card.hasLan = entry.lote.has_value() && entry.lan.has_value();
        card.lote = entry.lote.value_or(0);
        card.lan = entry.lan.value_or(0);
    }
}

QByteArray CompetingList::entryText(const CompetingCard &card)
{
    QByteArray text;
    text.reserve(kEntryTextLength);
    for (std::uint8_t number : card.numbers)
        appendLastDigits(text, number, 2);
    appendLastDigits(text, card.numero, 6);
    if (card.hasLote)
        appendLastDigits(text, card.lote, 4);
    else
        text += "    ";
    if (card.hasLan)
        appendLastDigits(text, card.lan, 3);
    else
        text += "   ";
    return text;
}
