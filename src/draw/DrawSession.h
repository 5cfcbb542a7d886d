#pragma once

#include "draw/DrawState.h"
#include "draw/ScoringPass.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

class CardBank;
class EventLog;
class RegisterIndex;

// How a ball reached the draw: it is announced accordingly (a typed ball is only heard, a clicked
// or picked one also flies from its square).
enum class BallEntry
{
    Typed,
    Clicked,
    Picked
};

// Why the draw refused an operation; nothing changed.
enum class DrawRefusal
{
    None,
    Running, // a draw runs: it must end before another starts or its type changes
    NotRunning,
    BallInProgress, // the previous ball is still being announced or scored
    NotABall,       // outside 1 to 75
    AlreadyDrawn,
    NotDrawn,  // a take-back of a ball that does not count
    WrongMode, // typed or clicked balls belong to a manual draw, picks to an electronic one
    CageEmpty, // every ball already counts
    PrizeNotAllowed,
    BadRecord // an interrupted draw whose steps cannot have happened
};

// What one operation of the draw did: the step, the pass that followed it, and what the hall is
// told of it.
struct DrawOutcome
{
    DrawRefusal refusal = DrawRefusal::None;
    DrawStep step;                // ball 0 when no ball moved
    bool priorityApplied = false; // the single-winner priority replaced the picked ball
    bool scored = false;          // a scoring pass ran
    ScoringResult scoring;
    QString scoringError;
    size_t newWins = 0; // wins the pass recorded for the first time

    bool accepted() const { return refusal == DrawRefusal::None; }
    // The end-of-game sound: a first win, or the winners' summary written.
    bool endOfGameSound() const { return scoring.newWinner || scoring.summary; }
    bool winnersWanted() const { return scoring.newWinner; }
    bool resultSheetWanted() const { return scoring.summary; }
};

// The operator's draw, without any window: each action the draw panel offers is one operation
// here, and the panel, the command-line audit and any other view call the same operations. A ball
// is always taken in the same order: the draw state takes it, which writes it to the draw's record
// (whoever keeps the files follows the state's signals); then it is announced; then the scoring
// pass runs. A crash or a failing pass after the ball is in therefore never loses the ball.
class DrawSession : public QObject
{
    Q_OBJECT

public:
    DrawSession(DrawState &state, ScoringPass &scoring, const RegisterIndex &cards, const CardBank &bank,
                QObject *parent = nullptr);

    // Each step that decides who wins is written to the event's log before its operation returns;
    // a session without a log (the command-line replay of a draw) logs nothing.
    void setEventLog(EventLog *log) { m_log = log; }

    const DrawState &state() const { return m_state; }
    const ScoringPass &scoring() const { return m_scoring; }
    // An operation is under way: its ball's announcement lets other events through.
    bool ballInProgress() const { return m_ballInProgress; }

    // The draw type chosen before a draw starts; the prize goes back to a full card.
    DrawOutcome confirmType(CardKind kind, int kitSize);
    // Every sold card competes; nothing is scored until the first ball.
    DrawOutcome start(DrawMode mode);
    // An interrupted draw comes back as its record left it, and is scored at once.
    DrawOutcome resume(const DrawRecord &record);
    // A ball of a manual draw, typed or clicked: it comes to count, or it is taken back when it
    // already counts.
    DrawOutcome toggleBall(int ball, BallEntry how);
    DrawOutcome enterBall(int ball, BallEntry how);
    DrawOutcome takeBack(int ball, BallEntry how);
    // A ball of an electronic draw, chosen among those left, steered by the single-winner priority
    // when the operator asked for it in a full-card draw.
    DrawOutcome pickBall();
    // Scored from the next ball on.
    DrawOutcome changePrize(PrizeType prize);
    void setSingleWinnerPriority(bool on);
    DrawOutcome end();

    // Called from ballCalled() by whoever announces the ball over time (a picture in flight): the
    // pass waits until scoreAnnouncedBall(), and the ball stays in progress until then. Its
    // operation returns the ball's outcome unscored.
    void holdScoringUntilAnnounced() { m_holdScoring = true; }
    // The pass of the ball held for its announcement; an outcome unscored when none waits.
    DrawOutcome scoreAnnouncedBall();

signals:
    // The step is in the draw's record and not yet scored: the time to call the ball.
    void ballCalled(const DrawStep &step, BallEntry how);
    // After every pass an operation ran.
    void scored(const DrawOutcome &outcome);

private:
    DrawRefusal refusalOfManualBall(int ball, BallEntry how) const;
    DrawOutcome take(int ball, BallEntry how, bool priorityApplied);
    void score(DrawOutcome &outcome);
    void log(const char *kind, const QJsonObject &details);

    DrawState &m_state;
    ScoringPass &m_scoring;
    const RegisterIndex &m_cards;
    const CardBank &m_bank;
    bool m_ballInProgress = false;
    bool m_holdScoring = false;
    std::optional<DrawOutcome> m_heldBall;
    EventLog *m_log = nullptr;
};
