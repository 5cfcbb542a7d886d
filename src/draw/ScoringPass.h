#pragma once

#include "draw/Balls.h"
#include "draw/DrawState.h"
#include "draw/FewestPointsList.h"
#include "draw/RecordedWins.h"
#include "draw/ScoringMemo.h"
#include "draw/WinningCards.h"
#include "platform/BackgroundTableWriter.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class LocalTable;
class RegisterIndex;

// What one pass leaves for the draw panel to announce; the memo itself is memo().
struct ScoringResult
{
    bool fullCardWon = false; // the memo turns white
    bool newWinner = false;   // a card won for the first time: the end-of-game sound, the winners
    bool summary = false;     // the winners' summary line was written: the result sheet opens
    int oneAwayCount = 0;
    // Per ball, the cards whose only missing counted number it is.
    std::array<int, Balls::kCount + 1> completionCount{};
};

// Scores every competing card against the balls that count, once after each ball entered, picked
// or taken back, and records each card's first win of each type in the winners table. A pass
// derives every score from the balls alone: taking a ball back simply scores without it, while
// the wins already recorded stay recorded. What it keeps from one pass to the next is only what
// it found complete, so that the cards that won long ago cost a later ball nothing: the memo, the
// wins and the fewest-points list grow by the cards that changed.
//
// Full-card play reads each card as a 75-bit mask of its counted numbers, so that the numbers it
// lacks are one population count against the mask of the drawn balls; the masks are made once per
// draw and card kind. The counts of cards by missing numbers come first; only the cards the memo,
// the winners or the fewest-points list name are then looked at one by one, and the scoring table
// is made from the counts on the writer's thread.
class ScoringPass : public QObject
{
    Q_OBJECT

public:
    // The wins go to the winners table and the scoring and fewest-points tables to their files when
    // a table and a writer are given (the program's); the pass keeps them in memory in any case (an
    // audit of the draw writes nothing).
    ScoringPass(DrawState &draw, const RegisterIndex &cards, LocalTable *winners,
                BackgroundTableWriter *workingTables = nullptr, QObject *parent = nullptr);
    ~ScoringPass() override;

    ScoringResult run();
    // What the pass after the last ball found; nothing before the first pass of a draw.
    const ScoringResult &lastResult() const { return m_last; }
    // The follow-up memo as the last pass wrote it, and the winner lines that pass changed.
    const ScoringMemo &memo() const { return m_memo; }
    // Every win recorded in this draw, in the order they came.
    const RecordedWins &wins() const { return m_wins; }
    // The fewest-points list as the result sheet prints it, winners first.
    std::vector<FewestPointsRow> fewestPoints() const { return m_fewest.inTableOrder(); }
    QString errorString() const { return m_error; }

signals:
    // After every pass, once lastResult() and wins() hold what it found.
    void passed();
    // The memo was written anew: after every pass, and emptied when a draw starts or resumes.
    void memoChanged();

private:
    struct CardMask
    {
        std::uint64_t low = 0;  // balls 1 to 63 in bits 1 to 63; bit 0 marks a card read literally
        std::uint64_t high = 0; // balls 64 to 75 in bits 0 to 11
    };

    void newDraw();
    void prepareMasks();
    void fullCardPass(ScoringResult &result);
    void lineAndColumnPass(ScoringResult &result);
    void forgetWinningCards(bool memoSaysWhichWent);
    void setWinningParts(int position, std::uint16_t parts, ScoringResult &result);
    int missingLiterally(const CompetingCard &card, int *neededBall) const;
    bool writerIsDoneWith(BackgroundTableWriter::Ticket ticket) const;
    void takeBackFewestRows();
    std::vector<std::uint8_t> &missingCountsToFill();
    int neededBall(int position, const CardMask &drawn) const;
    void loadRecordedWins();
    void writeWinners();
    std::vector<std::int32_t> summaryCards();
    void writeWorkingTables(int listedUpTo, int decresBase, bool fewestChanged);

    DrawState &m_draw;
    const RegisterIndex &m_cards;
    LocalTable *m_winners;
    BackgroundTableWriter *m_workingTables;

    std::vector<CardMask> m_masks;
    std::vector<int> m_literalCards; // positions of the cards whose masks cannot be trusted
    // The card numbers by position, shared with the writer's thread, which may outlive the draw.
    std::shared_ptr<const std::vector<std::int32_t>> m_numeros;
    // Per card, the numbers it lacks in the last pass; the writer's thread reads them for the
    // scoring table.
    std::shared_ptr<std::vector<std::uint8_t>> m_missing;
    // The jobs of the writer that read the counts and the fewest-points rows, last given.
    BackgroundTableWriter::Ticket m_missingLentUntil = 0;
    BackgroundTableWriter::Ticket m_fewestLentUntil = 0;
    bool m_masksStale = true;
    // What the winning cards' parts mean: the card kind of full-card play, or the prize of line
    // and column play; a pass of another play starts them anew.
    struct Play
    {
        bool fullCard;
        int kindOrPrize;

        friend bool operator==(const Play &, const Play &) = default;
    };
    std::optional<Play> m_winningPlay;
    WinningCards m_winning;
    ScoringMemo m_memo;
    RecordedWins m_wins;
    FewestPointsList m_fewest;
    size_t m_winsWritten = 0;              // the wins before this one are in the winners table
    std::function<void()> m_tablesToWrite; // the full-card pass's working tables, once the wins are written
    ScoringResult m_last;
    QString m_error;
};
