#pragma once

#include <QString>

#include <utility>
#include <vector>

class EventLog;
class LocalTable;

// Which winners share the tie that "Sortear pedra maior" settles.
enum class TieScope
{
    SameBallsAndType, // the marked row's Pedras and Tipo
    SameBalls,        // the marked row's Pedras
    Everyone          // every listed winner
};

// Breaks a tie in public: each tied card draws a ball nobody else drew, and the biggest ball wins
// among cards that won on the same ball count. Only the winners table is touched here; asking,
// waiting and showing belong to the window.
class HigherBallDraw
{
public:
    static constexpr int kHighestRange = 10'000;
    static constexpr int kPedraDecBase = 11'000; // PedraDec of a competitor: this less its number
    static constexpr int kNotCompeting = 12'000; // PedraDec of every other row

    // The tie-break's numbers go to the event log, when one is given, once they are all drawn.
    explicit HigherBallDraw(LocalTable &winners, EventLog *log = nullptr);

    // Clears the last tie-break's numbers on every row, orders the table by Pedras, Tipo, Numero and
    // lists the competitors of the tie marked by (pedras, tipo). False, with nothing cleared, when
    // the table cannot be written.
    bool prepare(TieScope scope, const QString &pedras, const QString &tipo);
    int competitorCount() const { return int(m_competitors.size()); }
    // The message shown before the numbers are drawn.
    static QString message(TieScope scope, const QString &pedras, const QString &tipo, int competitors);
    // The numbers run from 1 to this; above kHighestRange nothing is drawn.
    static int rangeFor(int competitors) { return competitors <= 50 ? 75 : 2 * competitors; }
    int range() const { return rangeFor(competitorCount()); }

    // Gives the competitors their numbers one at a time, in table order, each posted as it is
    // drawn, so that the hall can watch them come. beginDrawing() goes back to the first row.
    void beginDrawing();
    bool allDrawn() const { return m_drawn == m_competitors.size(); }
    // The next competitor's number. False when its row is gone or cannot be written: the table
    // changed under the draw (a new draw started, the program is closing); the numbers already
    // posted stay, and nothing more is drawn.
    bool drawNext();
    // From now on the highest number comes first among equal ball counts; the current row becomes
    // the first with the tie's ball count.
    void orderByNumbers(const QString &pedras);

private:
    void logNumbers();

    LocalTable &m_winners;
    EventLog *m_log;
    QString m_pedras; // the tie's ball count and prize type, as marked
    QString m_tipo;
    TieScope m_scope = TieScope::SameBallsAndType;
    std::vector<int> m_numbers;                         // drawn, in competitor order
    std::vector<std::pair<int, QString>> m_competitors; // Numero and Tipo, in table order
    std::vector<bool> m_taken;                          // by number, while drawing
    size_t m_drawn = 0;
};
