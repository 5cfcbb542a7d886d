#include "draw/CompetingList.h"

#include "carddata/CardBank.h"
#include "validation/RegisterIndex.h"

#include <algorithm>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

#ifdef __SSE2__
// Sixteen stored digits as eight numbers (16-bit lanes, tens in the low byte); false unless all
// sixteen are digits.
bool readEightNumbers(const char *text, __m128i *values)
{
    const __m128i digits =
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text)), _mm_set1_epi8('0'));
    const __m128i nine = _mm_set1_epi8(9);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(digits, nine), nine)) != 0xFFFF)
        return false;
    const __m128i tens = _mm_and_si128(digits, _mm_set1_epi16(0x00FF));
    *values = _mm_add_epi16(_mm_mullo_epi16(tens, _mm_set1_epi16(10)), _mm_srli_epi16(digits, 8));
    return true;
}
#endif

// The numbers of a face, position by position. A whole face of digits, the usual case, is read
// sixteen digits at a time where the processor allows; any other face number by number.
void readNumbers(std::string_view face, std::array<std::uint8_t, 25> &numbers)
{
#ifdef __SSE2__
    __m128i first, second, third;
    if (face.size() == size_t(CardBank::kFaceLength) && readEightNumbers(face.data(), &first) &&
        readEightNumbers(face.data() + 16, &second) && readEightNumbers(face.data() + 32, &third)) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(numbers.data()), _mm_packus_epi16(first, second));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(numbers.data() + 16), _mm_packus_epi16(third, third));
        numbers[24] = numberAt(face, 24);
        return;
    }
#endif
    for (int position = 0; position < 25; ++position)
        numbers[size_t(position)] = numberAt(face, position);
}

// The last `width` digits of the value, as a field of that width.
void appendLastDigits(QByteArray &text, qint64 value, int width)
{
    qint64 modulus = 1;
    for (int i = 0; i < width; ++i)
        modulus *= 10;
    qint64 rest = ((value % modulus) + modulus) % modulus;
    const qsizetype end = text.size() + width;
    text.resize(end);
    for (qsizetype at = end - 1; at >= end - width; --at, rest /= 10)
        text[at] = char('0' + rest % 10);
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
        readNumbers(bank.faceOf(entry.numero), card.numbers);
        card.numero = entry.numero;
        card.hasLote = entry.lote.has_value();
        card.hasLan = entry.lote.has_value() && entry.lan.has_value();
        card.lote = entry.lote.value_or(0);
        card.lan = entry.lan.value_or(0);
    }
}

std::optional<int> CompetingList::positionOf(int numero) const
{
    const CompetingCard *found = std::lower_bound(
        begin(), end(), numero, [](const CompetingCard &card, int wanted) { return card.numero < wanted; });
    if (found == end() || found->numero != numero)
        return std::nullopt;
    return int(found - begin());
}

QByteArray CompetingList::entryText(const CompetingCard &card)
{
    QByteArray text;
    text.reserve(kEntryTextLength);
    for (std::uint8_t number : card.numbers)
        appendLastDigits(text, number, 2);
    appendLastDigits(text, card.numero, 6);
    return text + loteText(card) + lanText(card);
}

QByteArray CompetingList::loteText(const CompetingCard &card)
{
    QByteArray text;
    if (card.hasLote)
        appendLastDigits(text, card.lote, 4);
    else
        text = "    ";
    return text;
}

QByteArray CompetingList::lanText(const CompetingCard &card)
{
    QByteArray text;
    if (card.hasLan)
        appendLastDigits(text, card.lan, 3);
    else
        text = "   ";
    return text;
}
