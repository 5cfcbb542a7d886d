/*
 * Records a draw's wins compactly and turns them into winners-table rows only when they are read.
 * add() packs each win as the card's place, its type and its ball count. It refuses a repeat by
 * keeping one bit per type for each card, and clear() must size those bits to the current list
 * before any add(). Rows take their texts from the competing list, either in arrival order through
 * at() or sorted into table order by forEachInTableOrder().
 */
#include "draw/RecordedWins.h"

#include "carddata/CardNumbers.h"
#include "draw/CompetingList.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by WinType value, so this order has to follow the enum's order.
const std::array<QString, kWinTypeCount> &typeTexts()
{
    static const std::array<QString, kWinTypeCount> texts = {
        QStringLiteral("15 dezenas"), QStringLiteral("20 dezenas"), QStringLiteral("5 dezenas"),
        QStringLiteral("Cheia"),      QStringLiteral("Coluna B"),   QStringLiteral("Coluna I"),
        QStringLiteral("Coluna N"),   QStringLiteral("Coluna G"),   QStringLiteral("Coluna O"),
        QStringLiteral("Linha 1"),    QStringLiteral("Linha 2"),    QStringLiteral("Linha 3"),
        QStringLiteral("Linha 4"),    QStringLiteral("Linha 5")};
    return texts;
}

// Where each type stands when the winners table orders its texts (byte by byte).
const std::array<std::uint32_t, kWinTypeCount> &typeRanks()
{
    // Sorts the type values by their texts, then inverts the result so that byType[type] is the
    // type's place in text order. For example, "15 dezenas" comes before "5 dezenas", since '1'
    // sorts before '5'.
    static const std::array<std::uint32_t, kWinTypeCount> ranks = [] {
        std::array<int, kWinTypeCount> types;
        for (int type = 0; type < kWinTypeCount; ++type)
            types[size_t(type)] = type;
        std::sort(types.begin(), types.end(),
                  [](int a, int b) { return typeTexts()[size_t(a)] < typeTexts()[size_t(b)]; });
        std::array<std::uint32_t, kWinTypeCount> byType{};
        for (int rank = 0; rank < kWinTypeCount; ++rank)
            byType[size_t(types[size_t(rank)])] = std::uint32_t(rank);
        return byType;
    }();
    return ranks;
}

} // namespace

static_assert(RegisterIndex::kHighestCard <= (1 << 20), "a win names its card's place in 20 bits");
static_assert(kWinTypeCount <= 16, "a win names its type in 4 bits");

QString winTypeText(WinType type)
{
    return typeTexts()[size_t(type)];
}

std::optional<WinType> winTypeOf(QStringView text)
{
    const auto &texts = typeTexts();
    const auto found = std::find(texts.begin(), texts.end(), text);
    if (found == texts.end())
        return std::nullopt;
    return WinType(found - texts.begin());
}

void RecordedWins::clear()
{
    m_wins.clear();
    // One zeroed word for each card the list holds now. add() indexes it by place, so clear() has
    // to run after the list changes and before the first add().
    m_typesWon.assign(size_t(m_cards.count()), 0);
}

bool RecordedWins::add(int position, WinType type, int pedras)
{
    std::uint16_t &won = m_typesWon[size_t(position)];
    // ColumnB, value 4, gives bit 16. All fourteen types fit the 16-bit word.
    const std::uint16_t bit = std::uint16_t(1u << unsigned(type));
    if (won & bit)
        return false;
    won |= bit;
    m_wins.push_back({std::uint32_t(position), std::uint32_t(type), std::uint32_t(pedras)});
    return true;
}

WinnerRow RecordedWins::rowOf(int position, WinType type, int pedras) const
{
    const CompetingCard &card = m_cards.at(position);
    // The check digit is computed from the card number. Lote and lan come as the list formats
    // them.
    return {card.numero,
            QString(QLatin1Char(checkDigitChar(quint32(card.numero)))),
            winTypeText(type),
            pedras,
            QString::fromLatin1(CompetingList::loteText(card)),
            QString::fromLatin1(CompetingList::lanText(card))};
}

WinnerRow RecordedWins::at(size_t i) const
{
    const Win win = m_wins[i];
    return rowOf(int(win.position), WinType(win.type), int(win.pedras));
}

// The list is in card-number order, so a card's place orders the wins as its number would; the
// three keys fit one 32-bit word, and a million wins sort as plain numbers.
void RecordedWins::forEachInTableOrder(const std::function<void(const WinnerRow &)> &take) const
{
    std::vector<std::uint32_t> keys;
    keys.reserve(m_wins.size());
    for (const Win &win : m_wins)
        keys.push_back(std::uint32_t(win.pedras) << 24 | typeRanks()[win.type] << 20 | win.position);
    std::sort(keys.begin(), keys.end());
    // Inverts the rank table so that each key's rank field can be turned back into its type.
    std::array<WinType, kWinTypeCount> typeOfRank{};
    for (int type = 0; type < kWinTypeCount; ++type)
        typeOfRank[typeRanks()[size_t(type)]] = WinType(type);
    for (std::uint32_t key : keys)
        take(rowOf(int(key & 0xFFFFF), typeOfRank[(key >> 20) & 0xF], int(key >> 24)));
}
