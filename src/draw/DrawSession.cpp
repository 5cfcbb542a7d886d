/*
 * Guards each operator action on a draw and turns the accepted ones into calls on DrawState, audit
 * log entries and scoring passes. Every ball, whether typed, clicked or picked, goes through
 * take(). There the state toggles it, the step is logged, ballCalled is emitted, and the
 * ScoringPass runs. If a receiver asked to hold scoring, the outcome is instead parked in
 * m_heldBall until scoreAnnouncedBall() runs it. m_ballInProgress stays true for that whole span,
 * so any operation arriving meanwhile is refused. A refused operation returns an outcome that
 * changed nothing and was never scored.
 */
#include "draw/DrawSession.h"

#include "audit/AuditKinds.h"
#include "audit/EventLog.h"
#include "draw/DrawAuditEntries.h"
#include "draw/SingleWinnerPriority.h"
#include "validation/RegisterIndex.h"

#include <utility>

namespace {

// Only the refusal is set: the step keeps ball 0, scored stays false and newWins stays 0.
DrawOutcome refused(DrawRefusal why)
{
    DrawOutcome outcome;
    outcome.refusal = why;
    return outcome;
}

} // namespace

DrawSession::DrawSession(DrawState &state, ScoringPass &scoring, const RegisterIndex &cards,
                         const CardBank &bank, QObject *parent)
    : QObject(parent), m_state(state), m_scoring(scoring), m_cards(cards), m_bank(bank)
{
}

DrawOutcome DrawSession::confirmType(CardKind kind, int kitSize)
{
    // Either flag refuses, so a ball still waiting for its scoring also blocks a type change.
    if (m_ballInProgress || m_state.isRunning())
        return refused(DrawRefusal::Running);
    m_state.confirmDrawType(kind, kitSize);
    return {};
}

// A start empties the winners of the draw before: never under a draw that is still running.
DrawOutcome DrawSession::start(DrawMode mode)
{
    if (m_ballInProgress || m_state.isRunning())
        return refused(DrawRefusal::Running);
    m_state.start(mode, m_cards.inNumberOrder(), m_bank);
    log(AuditKinds::kDrawStarted, DrawAuditEntries::start(m_state, m_cards));
    return {};
}

DrawOutcome DrawSession::resume(const DrawRecord &record)
{
    if (m_ballInProgress || m_state.isRunning())
        return refused(DrawRefusal::Running);
    std::array<bool, Balls::kCount + 1> drawn;
    QString why;
    // The record is checked on its own before the state is touched, so a record whose steps cannot
    // have happened leaves the current state exactly as it was.
    if (!DrawState::replay(record, &drawn, &why))
        return refused(DrawRefusal::BadRecord);
    m_state.resume(record, m_cards.inNumberOrder(), m_bank);
    log(AuditKinds::kDrawResumed, DrawAuditEntries::start(m_state, m_cards));
    // Unlike start(), a resumed draw already has balls, so a pass runs at once and its wins and
    // sound flags reach the caller.
    DrawOutcome outcome;
    score(outcome);
    return outcome;
}

DrawOutcome DrawSession::toggleBall(int ball, BallEntry how)
{
    // The state decides the direction: a ball that counts goes back, any other is entered; both
    // paths then apply the same manual-draw checks.
    return m_state.isDrawn(ball) ? takeBack(ball, how) : enterBall(ball, how);
}

// Typed and clicked balls come from a real cage, so only a manual draw takes them.
DrawRefusal DrawSession::refusalOfManualBall(int ball, BallEntry how) const
{
    if (m_ballInProgress)
        return DrawRefusal::BallInProgress;
    if (!m_state.isRunning())
        return DrawRefusal::NotRunning;
    // A Picked entry is refused even in a manual draw, which leaves pickBall() as the only way in
    // for picked balls.
    if (how == BallEntry::Picked || m_state.drawMode() != DrawMode::Manual)
        return DrawRefusal::WrongMode;
    // Checked after the mode, so a number out of range in an electronic draw reports WrongMode
    // rather than NotABall.
    if (!Balls::isBall(ball))
        return DrawRefusal::NotABall;
    return DrawRefusal::None;
}

DrawOutcome DrawSession::enterBall(int ball, BallEntry how)
{
    DrawRefusal why = refusalOfManualBall(ball, how);
    if (why == DrawRefusal::None && m_state.isDrawn(ball))
        why = DrawRefusal::AlreadyDrawn;
    // take() toggles, so this AlreadyDrawn check is what keeps an enter from turning into a
    // take-back.
    return why == DrawRefusal::None ? take(ball, how, false) : refused(why);
}

DrawOutcome DrawSession::takeBack(int ball, BallEntry how)
{
    DrawRefusal why = refusalOfManualBall(ball, how);
    if (why == DrawRefusal::None && !m_state.isDrawn(ball))
        why = DrawRefusal::NotDrawn;
    // The same toggle as an enter; the NotDrawn check is what makes it a take-back only.
    return why == DrawRefusal::None ? take(ball, how, false) : refused(why);
}

DrawOutcome DrawSession::pickBall()
{
    if (m_ballInProgress)
        return refused(DrawRefusal::BallInProgress);
    if (!m_state.isRunning())
        return refused(DrawRefusal::NotRunning);
    if (m_state.drawMode() != DrawMode::Electronic)
        return refused(DrawRefusal::WrongMode);
    int ball = m_state.chooseUndrawnBall();
    if (ball == 0)
        return refused(DrawRefusal::CageEmpty);
    bool applied = false;
    // The priority only steers full-card draws. singleWinnerPick gets the last scoring result, the
    // count drawn and a way to choose another undrawn ball.
    if (m_state.singleWinnerPriority() && m_state.prizeType() == PrizeType::FullCard) {
        const PriorityChoice choice = singleWinnerPick(ball, m_scoring.lastResult(), m_state.drawnCount(),
                                                       [this] { return m_state.chooseUndrawnBall(); });
        ball = choice.ball;
        applied = choice.applied;
        // The state keeps only whether the priority changed any pick in this draw, not which ones.
        if (applied)
            m_state.notePriorityApplied();
    }
    return take(ball, BallEntry::Picked, applied);
}

// The one way a ball moves: into the state, and so into the record, then called, then scored. The
// call lets other events through, which find the ball in progress and wait their turn.
DrawOutcome DrawSession::take(int ball, BallEntry how, bool priorityApplied)
{
    // Set before the state changes, so any event handled while ballCalled's receivers run finds
    // the ball in progress.
    m_ballInProgress = true;
    DrawOutcome outcome;
    outcome.priorityApplied = priorityApplied;
    outcome.step = m_state.toggleBall(ball);
    log(outcome.step.takenBack ? AuditKinds::kBallTakenBack : AuditKinds::kBall,
        DrawAuditEntries::ball(outcome.step, how, priorityApplied, m_state.drawnCount()));
    // Cleared before the signal so that only a hold asked for by this ball's receivers counts;
    // std::exchange reads it and clears it in one step.
    m_holdScoring = false;
    emit ballCalled(outcome.step, how);
    if (std::exchange(m_holdScoring, false)) {
        // Kept unscored with m_ballInProgress still true; scoreAnnouncedBall() finishes the pass
        // and releases the ball.
        m_heldBall = outcome;
        return outcome;
    }
    score(outcome);
    m_ballInProgress = false;
    return outcome;
}

DrawOutcome DrawSession::scoreAnnouncedBall()
{
    // With no ball held, an empty outcome comes back with scored false.
    if (!m_heldBall)
        return {};
    DrawOutcome outcome = *std::exchange(m_heldBall, std::nullopt);
    score(outcome);
    m_ballInProgress = false;
    return outcome;
}

void DrawSession::score(DrawOutcome &outcome)
{
    // New wins are measured by how much the wins list grew during the pass. For example, 3 before
    // and 5 after give newWins 2, while a list that stayed the same or shrank gives 0.
    const size_t winsBefore = m_scoring.wins().size();
    outcome.scoring = m_scoring.run();
    outcome.scoringError = m_scoring.errorString();
    // Set even when the pass failed; the failure travels in scoringError.
    outcome.scored = true;
    const size_t winsAfter = m_scoring.wins().size();
    outcome.newWins = winsAfter > winsBefore ? winsAfter - winsBefore : 0;
    if (outcome.newWins > 0)
        log(AuditKinds::kNewWinners,
            DrawAuditEntries::newWinners(m_scoring.wins(), winsBefore, m_state.drawnCount()));
    emit scored(outcome);
}

DrawOutcome DrawSession::changePrize(PrizeType prize)
{
    const PrizeType before = m_state.prizeType();
    if (!m_state.setPrizeType(prize))
        return refused(DrawRefusal::PrizeNotAllowed);
    // Choosing the prize already in force is accepted but writes nothing to the log.
    if (prize != before)
        log(AuditKinds::kPrizeChanged,
            {{QStringLiteral("premio"), prizeName(prize)}, {QStringLiteral("pedras"), m_state.drawnCount()}});
    return {};
}

void DrawSession::setSingleWinnerPriority(bool on)
{
    m_state.setSingleWinnerPriority(on);
}

DrawOutcome DrawSession::end()
{
    if (m_ballInProgress)
        return refused(DrawRefusal::BallInProgress);
    if (!m_state.isRunning())
        return refused(DrawRefusal::NotRunning);
    // Taken before end() so the entry describes the draw while it was still running.
    const QJsonObject ended = DrawAuditEntries::end(m_state);
    m_state.end();
    log(AuditKinds::kDrawEnded, ended);
    return {};
}

void DrawSession::log(const char *kind, const QJsonObject &details)
{
    // Without a log every entry is skipped and the operation still runs.
    if (m_log)
        m_log->append(kind, details);
}
