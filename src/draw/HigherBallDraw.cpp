/*
 * Runs a "pedra maior" tie-break over the winners table. prepare clears every row's numbers and
 * collects the competitors for the scope. beginDrawing readies the draw and must come before
 * drawNext. Each drawNext gives the next competitor a number from 1 to range() not drawn before
 * and writes it to Pedra and PedraDec. orderByNumbers logs the numbers given and sorts the table
 * so the highest number leads its Pedras group.
 */
#include "draw/HigherBallDraw.h"

#include "audit/AuditKinds.h"
#include "audit/EventLog.h"
#include "platform/LocalTable.h"
#include "platform/Random.h"

#include <QJsonArray>
#include <QJsonObject>

HigherBallDraw::HigherBallDraw(LocalTable &winners, EventLog *log) : m_winners(winners), m_log(log) {}

bool HigherBallDraw::prepare(TieScope scope, const QString &pedras, const QString &tipo)
{
    // Reset before the open check, so a closed table leaves no competitors from an earlier tie.
    m_competitors.clear();
    m_numbers.clear();
    m_scope = scope;
    m_pedras = pedras;
    m_tipo = tipo;
    if (!m_winners.isOpen())
        return false;
    // This ordering sets the order of the competitors, which is also the order they draw in.
    m_winners.setOrdering({QStringLiteral("Pedras"), QStringLiteral("Tipo"), QStringLiteral("Numero")});
    LocalTable::Batch batch(m_winners);
    for (bool more = m_winners.first(); more; more = m_winners.next()) {
        const QString rowPedras = m_winners.field(QStringLiteral("Pedras")).toString();
        const QString rowTipo = m_winners.field(QStringLiteral("Tipo")).toString();
        // Everyone takes all rows, SameBalls takes rows with equal Pedras, and SameBallsAndType
        // takes rows with equal Pedras and Tipo.
        const bool competes = scope == TieScope::Everyone ||
                              (rowPedras == pedras && (scope == TieScope::SameBalls || rowTipo == tipo));
        if (competes)
            m_competitors.emplace_back(m_winners.field(QStringLiteral("Numero")).toInt(), rowTipo);
        // Every row, competing or not, loses any earlier number. A failed write empties the
        // competitors and ends the preparation with false.
        if (!m_winners.edit() || !m_winners.setField(QStringLiteral("Pedra"), QVariant()) ||
            !m_winners.setField(QStringLiteral("PedraDec"), kNotCompeting) || !m_winners.post()) {
            m_competitors.clear();
            return false;
        }
    }
    return batch.commit();
}

QString HigherBallDraw::message(TieScope scope, const QString &pedras, const QString &tipo, int competitors)
{
    // E.g. SameBalls with Pedras 30 and 12 competitors gives "Registro marcado para pedra maior:
    // Pedras=30. Total de 12 cartelas concorrendo.".
    const QString total = QStringLiteral("Total de %1 cartelas concorrendo.").arg(competitors);
    switch (scope) {
    case TieScope::SameBallsAndType:
        return QStringLiteral("Registro marcado para pedra maior: Pedras=%1 e Tipo=%2. ").arg(pedras, tipo) +
               total;
    case TieScope::SameBalls:
        return QStringLiteral("Registro marcado para pedra maior: Pedras=%1. ").arg(pedras) + total;
    case TieScope::Everyone:
        break;
    }
    return total;
}

void HigherBallDraw::beginDrawing()
{
    // Indexed 1 to range(); slot 0 is never used.
    m_taken.assign(size_t(range()) + 1, false);
    m_drawn = 0;
    m_winners.first();
}

bool HigherBallDraw::drawNext()
{
    if (allDrawn())
        return false;
    const auto &[numero, tipo] = m_competitors[m_drawn];
    int number = 0;
    // Retries until a number is not yet taken, so the range must hold at least as many numbers as
    // there are competitors.
    do
        number = Random::between(1, range());
    while (m_taken[size_t(number)]);
    m_taken[size_t(number)] = true;
    // PedraDec counts down from kPedraDecBase, so an ascending order on it puts the highest number
    // first.
    if (!m_winners.locate({QStringLiteral("Numero"), QStringLiteral("Tipo")}, {numero, tipo}) ||
        !m_winners.edit() || !m_winners.setField(QStringLiteral("Pedra"), number) ||
        !m_winners.setField(QStringLiteral("PedraDec"), kPedraDecBase - number) || !m_winners.post()) {
        m_drawn = m_competitors.size(); // nothing more: the table is no longer the tie's
        return false;
    }
    ++m_drawn;
    m_numbers.push_back(number);
    return true;
}

// Each competitor with the number it drew, in the order drawn; a tie-break cut short logs the
// numbers it gave.
void HigherBallDraw::logNumbers()
{
    if (!m_log || m_numbers.empty())
        return;
    // Indexed by int(m_scope).
    static const char *const scopes[] = {"pedras-e-tipo", "pedras", "todos"};
    QJsonArray numbers;
    // m_numbers[i] belongs to m_competitors[i], as both grow in draw order.
    for (size_t i = 0; i < m_numbers.size(); ++i)
        numbers.append(QJsonObject{{QStringLiteral("cartela"), m_competitors[i].first},
                                   {QStringLiteral("tipo"), m_competitors[i].second},
                                   {QStringLiteral("numero"), m_numbers[i]}});
    m_log->append(AuditKinds::kTieBreak, {{QStringLiteral("alcance"), QLatin1String(scopes[int(m_scope)])},
                                          {QStringLiteral("pedras"), m_pedras},
                                          {QStringLiteral("tipo"), m_tipo},
                                          {QStringLiteral("faixa"), range()},
                                          {QStringLiteral("sorteados"), numbers}});
    // Emptied so a later call logs nothing twice.
    m_numbers.clear();
}

void HigherBallDraw::orderByNumbers(const QString &pedras)
{
    logNumbers();
    // Within each Pedras group the highest number now leads; the cursor goes to the tie's group,
    // or to the first row if none is found.
    m_winners.setOrdering({QStringLiteral("Pedras"), QStringLiteral("PedraDec"), QStringLiteral("Numero")});
    if (!m_winners.locate({QStringLiteral("Pedras")}, {pedras}))
        m_winners.first();
}
