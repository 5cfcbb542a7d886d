/*
 * Keeps the list's rows in a shared vector that can be lent to another thread. While the vector is
 * lent, the next change copies it first, so the borrower's rows never move under it. A pass's
 * winners stay a reference to its WinningCards and card numbers. holdWinners turns them into rows,
 * and inTableOrder appends them only to a copy. The table order ranks each heading by its text,
 * then ranks cards by their printed six digits.
 */
#include "draw/FewestPointsList.h"

#include "carddata/CardNumbers.h"
#include "draw/WinningCards.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString kWinnersHeading = QStringLiteral("CARTELAS COM MAIS PONTOS:");

QString headingOf(int points)
{
    // Winners get their own heading; any other count is written into the text, e.g. 3 gives
    // "CARTELAS COM MENOS PONTOS(3):".
    return points == FewestPointsRow::kWinner ? kWinnersHeading
                                              : QStringLiteral("CARTELAS COM MENOS PONTOS(%1):").arg(points);
}

} // namespace

QString FewestPointsRow::ordem() const
{
    return headingOf(points);
}

QString FewestPointsRow::mark() const
{
    return printedCardMark(numero);
}

void FewestPointsList::clear()
{
    // A borrower still reads the lent vector, so a fresh one replaces it instead of being cleared
    // under the other thread.
    if (m_lent)
        m_rows = std::make_shared<std::vector<FewestPointsRow>>();
    else
        m_rows->clear();
    m_lent = false;
    m_winners = nullptr;
    m_numeros.reset();
}

std::shared_ptr<const std::vector<FewestPointsRow>> FewestPointsList::lendRows()
{
    m_lent = true;
    return m_rows;
}

std::vector<FewestPointsRow> &FewestPointsList::rowsToChange()
{
    // Copy on write: the borrower keeps the vector as lent. The list then owns its copy alone, so
    // it is no longer lent.
    if (m_lent)
        m_rows = std::make_shared<std::vector<FewestPointsRow>>(*m_rows);
    m_lent = false;
    return *m_rows;
}

void FewestPointsList::reserveMore(size_t rows)
{
    std::vector<FewestPointsRow> &held = rowsToChange();
    held.reserve(held.size() + rows);
}

void FewestPointsList::addWinners(const WinningCards &winners,
                                  std::shared_ptr<const std::vector<std::int32_t>> numeros)
{
    // The previous pass's winners become rows before their reference is replaced; otherwise they
    // would drop out of the list.
    holdWinners();
    m_winners = &winners;
    m_numeros = std::move(numeros);
}

void FewestPointsList::holdWinners()
{
    if (!m_winners)
        return;
    appendWinners(rowsToChange());
    m_winners = nullptr;
    m_numeros.reset();
}

void FewestPointsList::appendWinners(std::vector<FewestPointsRow> &rows) const
{
    if (!m_winners)
        return;
    // Room is taken once for count() rows, but a row is pushed only for a position whose parts
    // include kFullCard, named by the number at that position in m_numeros.
    rows.reserve(rows.size() + size_t(m_winners->count()));
    for (int position = 0; position < m_winners->cards(); ++position) {
        if (m_winners->parts(position) & WinningCards::kFullCard)
            rows.push_back({FewestPointsRow::kWinner, (*m_numeros)[size_t(position)]});
    }
}

// The headings are few (a group's points run from 0 to 25), so they are ranked once as texts; a
// card's printed six digits order the cards as their marks do, card 1,000,000 (000000) first.
void sortInTableOrder(std::vector<FewestPointsRow> &rows)
{
    // Index i stands for points i - 1. Sorting by text puts "MAIS" before "MENOS", so winners come
    // first. The groups then follow text order, not numeric: "(10):" sorts before "(2):", since
    // '1' < '2'.
    constexpr int kHeadings = 27; // the winners' and the groups' of 0 to 25 points
    std::array<int, kHeadings> headings;
    for (int i = 0; i < kHeadings; ++i)
        headings[size_t(i)] = i - 1;
    std::sort(headings.begin(), headings.end(), [](int a, int b) { return headingOf(a) < headingOf(b); });
    std::array<int, kHeadings> rankOf{};
    for (int rank = 0; rank < kHeadings; ++rank)
        rankOf[size_t(headings[size_t(rank)] + 1)] = rank;
    const auto key = [&rankOf](const FewestPointsRow &row) {
        // Rank of the heading first, then the printed six digits; rankOf is indexed by points + 1,
        // so kWinner maps to slot 0.
        return std::pair(rankOf[size_t(row.points + 1)], row.numero % 1'000'000);
    };
    std::sort(rows.begin(), rows.end(),
              [&](const FewestPointsRow &a, const FewestPointsRow &b) { return key(a) < key(b); });
}

std::vector<FewestPointsRow> FewestPointsList::inTableOrder() const
{
    // A copy, so this const call leaves the held rows and the winners' reference as they are.
    std::vector<FewestPointsRow> rows = *m_rows;
    appendWinners(rows);
    sortInTableOrder(rows);
    return rows;
}

// The rows are put in order where they stand: late in a big draw they are most of the cards.
void FewestPointsList::forEachGroupRowInTableOrder(const std::function<void(const FewestPointsRow &)> &take)
{
    // Sorted in place, copied only if lent. Winner rows written out by holdWinners are skipped,
    // and a reference still held is never visited.
    std::vector<FewestPointsRow> &rows = rowsToChange();
    sortInTableOrder(rows);
    for (const FewestPointsRow &row : rows) {
        if (row.points != FewestPointsRow::kWinner)
            take(row);
    }
}
