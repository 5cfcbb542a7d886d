#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CompetingList;
class RegisterIndex;
class WinningCards;

// The follow-up memo as the last pass left it: a few lines on the cards close to winning, one
// line for every complete card (or complete line and column of a card), then the summary. The
// winner lines can run into the millions late in a big draw, and the summary can name most of the
// cards, so neither is held as text: each winner line and each card of the summary is made from
// the cards when it is read, and a pass records only the cards whose lines came or went with it.
class ScoringMemo
{
public:
    enum class Style
    {
        FullCard,       // "      Bateu:" lines
        LinesAndColumns // "CAR " lines
    };
    // A card whose winner lines changed with the last pass: the parts (see WinningCards) it gained
    // and those it lost to a ball taken back.
    struct Change
    {
        int position;
        std::uint16_t added;
        std::uint16_t removed;
    };

    ScoringMemo(const CompetingList &list, const RegisterIndex &cards, const WinningCards &winners);

    long long lineCount() const { return m_head.size() + winnerLineCount() + m_tail.size() + hasSummary(); }
    // Line i from 0 to lineCount() - 1, the summary made whole.
    QString line(long long i) const;
    // The lines above the winner lines and those below them, but for the summary.
    const QStringList &head() const { return m_head; }
    const QStringList &tail() const { return m_tail; }
    // The winners' summary, the memo's last line: its heading, then one piece per card it names.
    bool hasSummary() const { return !m_summaryHeading.isEmpty(); }
    int summaryPieceCount() const { return hasSummary() ? 1 + int(m_summaryCards.size()) : 0; }
    QString summaryPiece(int piece) const;
    long long winnerLineCount() const;
    QString winnerLine(int position, int part) const;
    const std::vector<Change> &changes() const { return m_changes; }
    // No winner line is longer than this, nor a lot suffix, whatever lots the cards had when the
    // draw started.
    int widestWinnerLine() const { return m_widestWinnerLine; }
    int widestLotSuffix() const { return m_widestLotSuffix; }

    // The pass writes the memo anew: clear() at its start, then the lines and changes it finds.
    void clear(Style style);
    void addHead(const QString &line) { m_head << line; }
    void addTail(const QString &line) { m_tail << line; }
    // The summary of the cards lacking the most numbers, with that many points, in the order named.
    void setSummary(int points, std::vector<std::int32_t> numeros);
    void addChange(const Change &change) { m_changes.push_back(change); }
    // The widest lots and launches of the cards now competing.
    void measureLots();

    // "Lote:12   Seq:3 " when the register gives the card a lot, with a leading blank for line
    // and column play; empty otherwise.
    QString lotSuffix(int numero, bool leadingSpace) const;

private:
    const CompetingList &m_list;
    const RegisterIndex &m_cards;
    const WinningCards &m_winners;
    Style m_style = Style::FullCard;
    QStringList m_head;
    QStringList m_tail;
    QString m_summaryHeading;
    std::vector<std::int32_t> m_summaryCards;
    std::vector<Change> m_changes;
    int m_widestWinnerLine = 0;
    int m_widestLotSuffix = 0;
};
