#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class WinningCards;

// One row of the fewest-points list: a card of the group lacking the most numbers, or a winner.
// Four bytes, as a list late in a big draw holds millions of them.
struct FewestPointsRow
{
    static constexpr int kWinner = -1;

    std::int32_t points : 11; // the group's points, or kWinner for "CARTELAS COM MAIS PONTOS:"
    std::int32_t numero : 21; // up to 1,000,000

    // The group heading, `Ordem` of the table.
    QString ordem() const;
    // The card as printed, `Numero` of the table.
    QString mark() const;
};
static_assert(sizeof(FewestPointsRow) == 4);

// The fewest-points list (`Menos.cds`, the data of the result sheet): the cards lacking the most
// numbers, then the winners, appended pass after pass and started anew only when the pass says
// so. Every pass appends all of its winners, which late in a big draw are most of the cards: they
// are held as a reference to the complete cards of that pass, and written out as rows only when a
// later pass keeps the list and is about to change those cards.
class FewestPointsList
{
public:
    void clear();
    // Room for that many more rows, taken at once: a list of a million rows does not grow by copies.
    void reserveMore(size_t rows);
    void add(int points, int numero) { rowsToChange().push_back({points, numero}); }
    // The winners of the pass: the complete cards as they stand, named by the numbers of the cards
    // at their places in the list.
    void addWinners(const WinningCards &winners, std::shared_ptr<const std::vector<std::int32_t>> numeros);
    // Writes the winners of the last addWinners() out as rows, before those cards change.
    void holdWinners();

    // Every row, in the table's order: by heading text, then by the card as printed.
    std::vector<FewestPointsRow> inTableOrder() const;
    // The rows of the groups lacking numbers, without the winners, in the same order.
    void forEachGroupRowInTableOrder(const std::function<void(const FewestPointsRow &)> &take);
    // The rows written out, in no particular order, as they stand now, lent to another thread until
    // rowsGivenBack(): the list changes a copy of them meanwhile. The winners of the last
    // addWinners() follow them when includesWinners() says so.
    std::shared_ptr<const std::vector<FewestPointsRow>> lendRows();
    void rowsGivenBack() { m_lent = false; }
    bool includesWinners() const { return m_winners != nullptr; }

private:
    std::vector<FewestPointsRow> &rowsToChange();
    void appendWinners(std::vector<FewestPointsRow> &rows) const;

    std::shared_ptr<std::vector<FewestPointsRow>> m_rows = std::make_shared<std::vector<FewestPointsRow>>();
    bool m_lent = false;
    const WinningCards *m_winners = nullptr;
    std::shared_ptr<const std::vector<std::int32_t>> m_numeros;
};

// Sorts rows into the table's order. Rows that compare equal name the same card in the same
// group, so their order among themselves shows nowhere.
void sortInTableOrder(std::vector<FewestPointsRow> &rows);
