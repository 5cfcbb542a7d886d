#pragma once

#include "draw/DrawSession.h"

#include <QJsonObject>

#include <cstddef>

class RecordedWins;
class RegisterIndex;

// What the event log keeps of each step of a draw (README, "Registro de auditoria"): enough to
// replay it and to see who won on which ball.
namespace DrawAuditEntries {

// The draw as it starts or resumes: its type and mode, and which cards compete, by count and by
// the register's fingerprint.
QJsonObject start(const DrawState &state, const RegisterIndex &cards);
// The ball, how it came ("digitada", "clicada", "sorteada", "sorteada-prioridade") and the balls
// that count after it.
QJsonObject ball(const DrawStep &step, BallEntry how, bool priorityApplied, int drawnCount);
// The wins recorded from position `from` on, after the given number of balls.
QJsonObject newWinners(const RecordedWins &wins, size_t from, int drawnCount);
// The balls that count, in the order they came.
QJsonObject end(const DrawState &state);

} // namespace DrawAuditEntries
