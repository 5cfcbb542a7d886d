#pragma once

#include "draw/Balls.h"
#include "draw/CompetingList.h"
#include "draw/DrawType.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class CardBank;

enum class DrawMode
{
    Manual,    // balls come from a real cage and are typed or clicked; a ball can be taken back
    Electronic // the program picks every ball
};

// One step of a draw as it happened: a ball that came to count, or one taken back.
struct DrawStep
{
    int ball = 0;
    bool takenBack = false;

    friend bool operator==(const DrawStep &, const DrawStep &) = default;
};

// Everything needed to bring a draw back exactly as it stood: its type, its mode and its steps.
struct DrawRecord
{
    CardKind kind = CardKind::TwentyFive;
    int kitSize = 0;
    PrizeType prize = PrizeType::FullCard;
    DrawMode mode = DrawMode::Manual;
    bool singleWinnerPriority = false;
    bool priorityApplied = false;
    QList<DrawStep> steps;

    // The balls that count after every step.
    int drawnCount() const
    {
        int count = 0;
        for (const DrawStep &step : steps)
            count += step.takenBack ? -1 : 1;
        return count;
    }
};

// The draw of this program run, without any window: the draw type chosen before it, the balls
// that count, the order in which they came, and the cards that compete. Views (the draw panel, a
// hall display) follow it through its signals; the files that keep it safe follow the same signals.
class DrawState : public QObject
{
    Q_OBJECT

public:
    explicit DrawState(QObject *parent = nullptr);

    // --- the draw type, confirmed before a draw starts ---
    CardKind cardKind() const { return m_kind; }
    int kitSize() const { return m_kitSize; }
    PrizeType prizeType() const { return m_prize; }
    // Every confirmation starts again from a full card, the one prize every kind allows.
    void confirmDrawType(CardKind kind, int kitSize);
    // False, and nothing changes, for a prize the card kind does not allow.
    bool setPrizeType(PrizeType prize);

    // --- "Priorizar somente um ganhador", which steers the picks of an electronic full-card draw ---
    // The operator's choice stays from one draw to the next; a resumed draw brings back its own.
    bool singleWinnerPriority() const { return m_singleWinnerPriority; }
    void setSingleWinnerPriority(bool on);
    // Whether the priority changed a pick of this draw; every draw starts without.
    bool priorityApplied() const { return m_priorityApplied; }
    void notePriorityApplied();

    // --- the draw ---
    bool isRunning() const { return m_running; }
    DrawMode drawMode() const { return m_mode; }
    bool isDrawn(int ball) const { return Balls::isBall(ball) && m_drawn[size_t(ball)]; }
    int drawnCount() const { return m_drawnCount; }
    // "Ordem do sorteio:" and every step so far: each ball with a space after it, a ball taken
    // back with a minus sign before it.
    QString orderText() const;
    const QList<DrawStep> &steps() const { return m_steps; }
    // The balls that count, newest first: the last ball and at most five before it.
    QList<int> lastBalls() const;
    // The balls that count, in the order they came.
    const QList<int> &ballsInOrder() const { return m_inOrder; }
    const CompetingList &competingList() const { return m_competing; }
    int competingCount() const { return m_competing.count(); }

    // Set by the scoring once a pass found a card two balls away; a new draw clears it.
    bool fewestListActive() const { return m_fewestListActive; }
    void setFewestListActive() { m_fewestListActive = true; }

    // Starts a draw with every card of the register competing.
    void start(DrawMode mode, const RegisterIndex::NumberOrder &cards, const CardBank &bank);
    // Brings back an interrupted draw; the record must be valid (see replay()).
    void resume(const DrawRecord &record, const RegisterIndex::NumberOrder &cards, const CardBank &bank);
    // A ball of a manual draw: it comes to count, or it is taken back when it already counted.
    // Returns the step taken. Outside 1 to 75 nothing happens and the step's ball is 0.
    DrawStep toggleBall(int ball);
    // A ball chosen uniformly among those still in the cage; 0 when none is left.
    int chooseUndrawnBall() const;
    // A picked ball comes to count; a ball that already counts is refused.
    bool enterBall(int ball);
    void end();

    // The balls that count after the steps, or an explanation of why the steps cannot have
    // happened (a ball entered twice, a take-back of a ball that was not drawn, a take-back in an
    // electronic draw).
    static bool replay(const DrawRecord &record, std::array<bool, Balls::kCount + 1> *drawn, QString *error);

signals:
    void drawTypeConfirmed();
    void prizeTypeChanged(PrizeType prize);
    void singleWinnerPriorityChanged(bool on);
    void priorityAppliedNoted();
    void drawStarted();
    void drawResumed();
    // After every ball that comes to count, picked or typed.
    void ballEntered(int ball);
    void ballTakenBack(int ball);
    // After every step, for views that only redraw.
    void ballsChanged();
    void drawEnded();

private:
    void reset(DrawMode mode, const RegisterIndex::NumberOrder &cards, const CardBank &bank);
    void apply(const DrawStep &step);

    CardKind m_kind = CardKind::TwentyFive;
    int m_kitSize = 0;
    PrizeType m_prize = PrizeType::FullCard;
    bool m_singleWinnerPriority = false;
    bool m_priorityApplied = false;

    bool m_running = false;
    DrawMode m_mode = DrawMode::Manual;
    std::array<bool, Balls::kCount + 1> m_drawn{};
    int m_drawnCount = 0;
    QList<DrawStep> m_steps;
    QList<int> m_inOrder; // the balls that count, oldest first
    bool m_fewestListActive = false;
    CompetingList m_competing;
};
