#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class CompetingList;

// What a card can win: the full card of one kind, one of its five columns or one of its five
// lines. Each has the text the winners table records as `Tipo`.
enum class WinType : std::uint8_t
{
    FifteenNumbers,
    TwentyNumbers,
    FiveNumbers,
    FullCard,
    ColumnB,             // then I, N, G and O
    Line1 = ColumnB + 5, // then 2 to 5
};
inline constexpr int kWinTypeCount = int(WinType::Line1) + 5;

inline WinType columnWin(int column) // 0 for B
{
    return WinType(int(WinType::ColumnB) + column);
}
inline WinType lineWin(int row) // 0 for the top line
{
    return WinType(int(WinType::Line1) + row);
}
QString winTypeText(WinType type);
std::optional<WinType> winTypeOf(QStringView text);

// A card's first win of one type, as the winners table records it.
struct WinnerRow
{
    int numero = 0;
    QString digito;
    QString tipo;
    int pedras = 0;
    QString lote; // four digits, or blanks when the card came without a lot
    QString lan;  // three digits, or blanks

    friend bool operator==(const WinnerRow &, const WinnerRow &) = default;
};

// The wins of the current draw in the order they came. A line prize over a million cards can
// bring millions of wins, so each is four bytes naming the competing card, the type and the balls
// it took; the texts of a win are made only when it is read. They are kept in blocks, so that
// growing never copies them all to a place twice their size.
class RecordedWins
{
public:
    explicit RecordedWins(const CompetingList &cards) : m_cards(cards) {}

    // Forgets every win, ready for the cards the list holds now.
    void clear();
    // Records the first win of this type by the card at that place of the list; false when the
    // card had already won it.
    bool add(int position, WinType type, int pedras);
    size_t size() const { return m_wins.size(); }
    WinnerRow at(size_t i) const;
    // Every win in the winners table's order: by balls, then type text, then card number.
    void forEachInTableOrder(const std::function<void(const WinnerRow &)> &take) const;

private:
    struct Win
    {
        std::uint32_t position : 20; // the list never holds more than a million cards
        std::uint32_t type : 4;
        std::uint32_t pedras : 7;
    };
    static_assert(sizeof(Win) == 4);
    WinnerRow rowOf(int position, WinType type, int pedras) const;

    const CompetingList &m_cards;
    std::deque<Win> m_wins;
    std::vector<std::uint16_t> m_typesWon; // per card of the list, one bit per type
};
