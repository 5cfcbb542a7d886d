/*
 * Turns the draw's state and steps into JSON objects for the event log, one builder per kind of
 * entry: start when a draw starts or resumes, ball for each entered ball, newWinners for a batch
 * of recorded wins, end at the close. The Portuguese keys and value strings are exactly what the
 * log holds.
 */
#include "draw/DrawAuditEntries.h"

#include "audit/RegisterFingerprint.h"
#include "draw/RecordedWins.h"
#include "validation/RegisterIndex.h"

#include <QJsonArray>

namespace {

QString modeName(DrawMode mode)
{
    return mode == DrawMode::Electronic ? QStringLiteral("eletronico") : QStringLiteral("manual");
}

QString entryName(BallEntry how, bool priorityApplied)
{
    // Typed and clicked balls return at once; only a picked ball falls through, and only there
    // does priorityApplied choose between the two names.
    switch (how) {
    case BallEntry::Typed:
        return QStringLiteral("digitada");
    case BallEntry::Clicked:
        return QStringLiteral("clicada");
    case BallEntry::Picked:
        break;
    }
    return priorityApplied ? QStringLiteral("sorteada-prioridade") : QStringLiteral("sorteada");
}

QJsonArray ballsInOrder(const DrawState &state)
{
    QJsonArray balls;
    for (int ball : state.ballsInOrder())
        balls.append(ball);
    return balls;
}

} // namespace

namespace DrawAuditEntries {

QJsonObject start(const DrawState &state, const RegisterIndex &cards)
{
    RegisterFingerprint fingerprint;
    for (const RegisterEntry &entry : cards.inNumberOrder())
        fingerprint.add(entry.numero, entry.lote, entry.lan);
    // The balls already counted are included, so a resume entry shows the point the draw picks up
    // from.
    return {{QStringLiteral("modo"), modeName(state.drawMode())},
            {QStringLiteral("tipo"), int(state.cardKind())},
            {QStringLiteral("kit"), state.kitSize()},
            {QStringLiteral("premio"), prizeName(state.prizeType())},
            {QStringLiteral("prioridade"), state.singleWinnerPriority()},
            {QStringLiteral("cartelas"), fingerprint.count()},
            {QStringLiteral("impressao"), fingerprint.hex()},
            {QStringLiteral("pedras"), ballsInOrder(state)}};
}

QJsonObject ball(const DrawStep &step, BallEntry how, bool priorityApplied, int drawnCount)
{
    return {{QStringLiteral("pedra"), step.ball},
            {QStringLiteral("como"), entryName(how, priorityApplied)},
            {QStringLiteral("contadas"), drawnCount}};
}

QJsonObject newWinners(const RecordedWins &wins, size_t from, int drawnCount)
{
    QJsonArray winners;
    // With from at or past wins.size() the array is empty, but the ball count is still logged; lot
    // and launch are trimmed of surrounding blanks.
    for (size_t i = from; i < wins.size(); ++i) {
        const WinnerRow win = wins.at(i);
        winners.append(QJsonObject{{QStringLiteral("cartela"), win.numero},
                                   {QStringLiteral("digito"), win.digito},
                                   {QStringLiteral("tipo"), win.tipo},
                                   {QStringLiteral("lote"), win.lote.trimmed()},
                                   {QStringLiteral("lan"), win.lan.trimmed()}});
    }
    return {{QStringLiteral("pedras"), drawnCount}, {QStringLiteral("ganhadoras"), winners}};
}

QJsonObject end(const DrawState &state)
{
    return {{QStringLiteral("pedras"), state.drawnCount()}, {QStringLiteral("ordem"), ballsInOrder(state)}};
}

} // namespace DrawAuditEntries
