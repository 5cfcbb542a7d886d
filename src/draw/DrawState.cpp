/*
 * Holds one draw's state and applies each change to it, emitting a signal for each change so that
 * views and record-keeping can follow. Both start() and resume() go through reset(), which clears
 * the balls, steps and flags and rebuilds the competing list. resume() then feeds the record's
 * steps through apply(), the same bookkeeping toggleBall() uses, so m_drawn, m_drawnCount, m_steps
 * and m_inOrder stay in agreement. replay() is static and checks a record without touching any
 * state.
 */
#include "draw/DrawState.h"

#include "platform/Random.h"

DrawState::DrawState(QObject *parent) : QObject(parent) {}

void DrawState::confirmDrawType(CardKind kind, int kitSize)
{
    m_kind = kind;
    // A kit size other than 0, 12 or 25 is stored as 0, meaning no kit.
    m_kitSize = isKitSize(kitSize) ? kitSize : 0;
    m_prize = PrizeType::FullCard;
    emit drawTypeConfirmed();
}

bool DrawState::setPrizeType(PrizeType prize)
{
    if (!isAvailable(prize, m_kind))
        return false;
    // Setting the prize already in force returns true without a signal.
    if (prize != m_prize) {
        m_prize = prize;
        emit prizeTypeChanged(prize);
    }
    return true;
}

void DrawState::setSingleWinnerPriority(bool on)
{
    if (on == m_singleWinnerPriority)
        return;
    m_singleWinnerPriority = on;
    emit singleWinnerPriorityChanged(on);
}

void DrawState::notePriorityApplied()
{
    // Only the first application in a draw emits; reset() clears the flag for the next draw.
    if (m_priorityApplied)
        return;
    m_priorityApplied = true;
    emit priorityAppliedNoted();
}

QString DrawState::orderText() const
{
    QString text = QStringLiteral("Ordem do sorteio:");
    for (const DrawStep &step : m_steps)
        text += (step.takenBack ? QStringLiteral("-") : QString()) + Balls::twoDigit(step.ball) +
                QLatin1Char(' ');
    return text;
}

QList<int> DrawState::lastBalls() const
{
    QList<int> newestFirst;
    // Walks m_inOrder from its end and stops at six; with fewer balls counting, all of them come
    // back.
    for (auto ball = m_inOrder.crbegin(); ball != m_inOrder.crend() && newestFirst.size() < 6; ++ball)
        newestFirst << *ball;
    return newestFirst;
}

void DrawState::reset(DrawMode mode, const RegisterIndex::NumberOrder &cards, const CardBank &bank)
{
    m_mode = mode;
    // Every flag goes back to false; index 0 is never a ball.
    m_drawn = {};
    m_drawnCount = 0;
    m_steps.clear();
    m_inOrder.clear();
    // A new draw forgets the scoring's two-balls-away list.
    m_fewestListActive = false;
    m_priorityApplied = false;
    m_competing.build(cards, bank);
    m_running = true;
}

void DrawState::start(DrawMode mode, const RegisterIndex::NumberOrder &cards, const CardBank &bank)
{
    reset(mode, cards, bank);
    emit drawStarted();
    emit ballsChanged();
}

void DrawState::resume(const DrawRecord &record, const RegisterIndex::NumberOrder &cards,
                       const CardBank &bank)
{
    m_kind = record.kind;
    m_kitSize = record.kitSize;
    // A stored prize that the kind does not allow falls back to full card rather than failing the
    // resume.
    m_prize = isAvailable(record.prize, record.kind) ? record.prize : PrizeType::FullCard;
    m_singleWinnerPriority = record.singleWinnerPriority;
    reset(record.mode, cards, bank);
    // Set after reset(), which cleared it; restoring it emits no priorityAppliedNoted.
    m_priorityApplied = record.priorityApplied;
    // No per-ball signals are emitted here: only drawResumed and one ballsChanged follow the whole
    // replay.
    for (const DrawStep &step : record.steps)
        apply(step);
    emit drawResumed();
    emit ballsChanged();
}

void DrawState::apply(const DrawStep &step)
{
    m_steps << step;
    // The ball is the index. apply() checks nothing itself, so each step must already be valid for
    // this state.
    m_drawn[size_t(step.ball)] = !step.takenBack;
    if (step.takenBack) {
        --m_drawnCount;
        // removeOne drops the first match, and a counting ball appears only once in m_inOrder.
        m_inOrder.removeOne(step.ball);
    } else {
        ++m_drawnCount;
        m_inOrder << step.ball;
    }
}

DrawStep DrawState::toggleBall(int ball)
{
    if (!Balls::isBall(ball))
        return {};
    // takenBack is whether the ball counted before this step, so the step always reverses that
    // ball's state.
    const DrawStep step{ball, isDrawn(ball)};
    apply(step);
    if (step.takenBack)
        emit ballTakenBack(ball);
    else
        emit ballEntered(ball);
    emit ballsChanged();
    return step;
}

int DrawState::chooseUndrawnBall() const
{
    // For example, 10 balls counting leave 65. Random::between picks a rank among those, and the
    // loop returns the undrawn ball at that rank, counting upward from ball 1.
    const int left = Balls::kCount - m_drawnCount;
    if (left <= 0)
        return 0;
    int wanted = Random::between(1, left);
    for (int ball = 1; ball <= Balls::kCount; ++ball) {
        if (!m_drawn[size_t(ball)] && --wanted == 0)
            return ball;
    }
    return 0;
}

bool DrawState::enterBall(int ball)
{
    if (!Balls::isBall(ball) || isDrawn(ball))
        return false;
    toggleBall(ball);
    return true;
}

void DrawState::end()
{
    // Ending an ended draw emits nothing, so drawEnded fires once per draw.
    if (!m_running)
        return;
    m_running = false;
    emit drawEnded();
}

bool DrawState::replay(const DrawRecord &record, std::array<bool, Balls::kCount + 1> *drawn, QString *error)
{
    *drawn = {};
    int number = 0;
    for (const DrawStep &step : record.steps) {
        ++number;
        const auto refuse = [&](const QString &why) {
            *error = QStringLiteral("o passo %1 %2").arg(number).arg(why);
            return false;
        };
        if (!Balls::isBall(step.ball))
            return refuse(QStringLiteral("não é uma pedra de 1 a 75"));
        bool &counts = (*drawn)[size_t(step.ball)];
        if (step.takenBack && record.mode == DrawMode::Electronic)
            return refuse(QStringLiteral("retira uma pedra de um sorteio eletrônico"));
        if (step.takenBack && !counts)
            return refuse(QStringLiteral("retira a pedra %1, que não estava sorteada").arg(step.ball));
        if (!step.takenBack && counts)
            return refuse(QStringLiteral("sorteia de novo a pedra %1").arg(step.ball));
        // The flag changes only once every check on this step has passed.
        counts = !step.takenBack;
    }
    return true;
}
