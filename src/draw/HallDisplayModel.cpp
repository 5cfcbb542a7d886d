#include "draw/HallDisplayModel.h"

#include "carddata/CardNumbers.h"
#include "draw/DrawSession.h"

HallDisplayModel::HallDisplayModel(const DrawSession &session, QObject *parent)
    : QObject(parent), m_draw(session.state()), m_scoring(session.scoring())
{
    const DrawState &draw = m_draw;
    // The scoring joined the draw before this model did, so at a start or a resumption it has
    // already forgotten or reloaded its wins: those it holds now are not new.
    const auto beginDraw = [this] {
        m_winsSeen = m_scoring.wins().size();
        m_newWinners.clear();
        m_newWinnerCount = 0;
        setStatus(QStringLiteral("Sorteio em andamento"));
    };
    connect(&draw, &DrawState::drawStarted, this, beginDraw);
    connect(&draw, &DrawState::drawResumed, this, [this, beginDraw] {
        takeDrawType();
        beginDraw();
    });
    connect(&draw, &DrawState::drawEnded, this, [this] { setStatus(QStringLiteral("Sorteio encerrado")); });
    connect(&draw, &DrawState::ballsChanged, this, &HallDisplayModel::takeBalls);
    connect(&draw, &DrawState::drawTypeConfirmed, this, &HallDisplayModel::takeDrawType);
    connect(&draw, &DrawState::prizeTypeChanged, this, &HallDisplayModel::takeDrawType);
    connect(&session, &DrawSession::scored, this, &HallDisplayModel::takeNewWinners);

    m_statusText =
        draw.isRunning() ? QStringLiteral("Sorteio em andamento") : QStringLiteral("Aguardando o sorteio");
    takeDrawType();
    takeBalls();
}

void HallDisplayModel::setColumnTitles(const QStringList &titles)
{
    if (titles.size() < int(m_titles.size()) || titles == m_titles)
        return;
    m_titles = titles.mid(0, m_titles.size());
    emit changed();
}

void HallDisplayModel::setStatus(const QString &status)
{
    m_statusText = status;
    emit changed();
}

// Every step, a take-back too, rebuilds the picture from the draw: the hall never drifts from it.
void HallDisplayModel::takeBalls()
{
    for (int ball = 1; ball <= Balls::kCount; ++ball)
        m_lit[size_t(ball)] = m_draw.isDrawn(ball);
    m_drawnCount = m_draw.drawnCount();
    QList<int> newestFirst = m_draw.lastBalls();
    m_lastBall = newestFirst.isEmpty() ? 0 : newestFirst.takeFirst();
    m_previous = newestFirst;
    m_newWinners.clear(); // a winner stays announced until the draw moves on
    m_newWinnerCount = 0;
    emit changed();
}

void HallDisplayModel::takeDrawType()
{
    m_kindText = typeText(m_draw.cardKind());
    m_prizeText = prizeName(m_draw.prizeType());
    emit changed();
}

void HallDisplayModel::takeNewWinners()
{
    const RecordedWins &wins = m_scoring.wins();
    if (m_winsSeen > wins.size())
        m_winsSeen = wins.size();
    if (m_winsSeen == wins.size())
        return;
    constexpr qsizetype kNamed = 100;
    for (size_t i = m_winsSeen; i < wins.size() && m_newWinners.size() < kNamed; ++i) {
        const WinnerRow win = wins.at(i);
        m_newWinners << HallWinner{printedCardMark(win.numero), win.tipo};
    }
    m_newWinnerCount += qsizetype(wins.size() - m_winsSeen);
    m_winsSeen = wins.size();
    emit changed();
}
