#pragma once

#include "draw/Balls.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class DrawSession;
class DrawState;
class ScoringPass;

// A card the scoring found complete for the first time, as the hall reads it.
struct HallWinner
{
    QString card; // six digits, a dash and the check digit: "000045-7"
    QString type; // as the winners table records it

    friend bool operator==(const HallWinner &, const HallWinner &) = default;
};

// What the players in the hall see of the draw, without any window: the lit balls, the last ball
// and the five before it, the counts, the draw type and the newest winners. It follows the draw
// session through its state's and its own signals, so the display shows every change the moment
// the operator's panel does; it never acts on the draw.
class HallDisplayModel : public QObject
{
    Q_OBJECT

public:
    explicit HallDisplayModel(const DrawSession &session, QObject *parent = nullptr);

    bool ballLit(int ball) const { return Balls::isBall(ball) && m_lit[size_t(ball)]; }
    // 0 while no ball counts.
    int lastBall() const { return m_lastBall; }
    // The balls that counted before the last one, newest first, at most five.
    const QList<int> &previousBalls() const { return m_previous; }
    int drawnCount() const { return m_drawnCount; }
    int leftCount() const { return Balls::kCount - m_drawnCount; }
    // "Cartela com 25 pedras:" and the prize, as the draw panel names them.
    QString kindText() const { return m_kindText; }
    QString prizeText() const { return m_prizeText; }
    // Whether a draw runs, has ended, or none has started since the program opened.
    QString statusText() const { return m_statusText; }
    // The cards the last pass found winning for the first time, the first hundred of them (a line
    // prize can bring a million at one ball; the hall reads a few); emptied by the next ball.
    const QList<HallWinner> &newWinners() const { return m_newWinners; }
    // How many cards the last pass found winning for the first time.
    qsizetype newWinnerCount() const { return m_newWinnerCount; }
    const QStringList &columnTitles() const { return m_titles; }
    void setColumnTitles(const QStringList &titles);

signals:
    void changed();

private:
    void takeBalls();
    void takeDrawType();
    void takeNewWinners();
    void setStatus(const QString &status);

    const DrawState &m_draw;
    const ScoringPass &m_scoring;
    std::array<bool, Balls::kCount + 1> m_lit{};
    int m_lastBall = 0;
    QList<int> m_previous;
    int m_drawnCount = 0;
    QString m_kindText;
    QString m_prizeText;
    QString m_statusText;
    QList<HallWinner> m_newWinners;
    qsizetype m_newWinnerCount = 0;
    size_t m_winsSeen = 0; // the scoring's wins already announced in this draw
    QStringList m_titles{"B", "I", "N", "G", "O"};
};
