#include "draw/HigherBallDraw.h"

#include "platform/LocalTable.h"
#include "platform/Random.h"

HigherBallDraw::HigherBallDraw(LocalTable &winners) : m_winners(winners) {}

bool HigherBallDraw::prepare(TieScope scope, const QString &pedras, const QString &tipo)
{
    m_competitors.clear();
    if (!m_winners.isOpen())
        return false;
    m_winners.setOrdering({QStringLiteral("Pedras"), QStringLiteral("Tipo"), QStringLiteral("Numero")});
    LocalTable::Batch batch(m_winners);
    for (bool more = m_winners.first(); more; more = m_winners.next()) {
        const QString rowPedras = m_winners.field(QStringLiteral("Pedras")).toString();
        const QString rowTipo = m_winners.field(QStringLiteral("Tipo")).toString();
        const bool competes = scope == TieScope::Everyone ||
                              (rowPedras == pedras && (scope == TieScope::SameBalls || rowTipo == tipo));
        if (competes)
            m_competitors.emplace_back(m_winners.field(QStringLiteral("Numero")).toInt(), rowTipo);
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
    do
        number = Random::between(1, range());
    while (m_taken[size_t(number)]);
    m_taken[size_t(number)] = true;
    if (!m_winners.locate({QStringLiteral("Numero"), QStringLiteral("Tipo")}, {numero, tipo}) ||
        !m_winners.edit() || !m_winners.setField(QStringLiteral("Pedra"), number) ||
        !m_winners.setField(QStringLiteral("PedraDec"), kPedraDecBase - number) || !m_winners.post()) {
        m_drawn = m_competitors.size(); // nothing more: the table is no longer the tie's
        return false;
    }
    ++m_drawn;
    return true;
}

void HigherBallDraw::orderByNumbers(const QString &pedras)
{
    m_winners.setOrdering({QStringLiteral("Pedras"), QStringLiteral("PedraDec"), QStringLiteral("Numero")});
    if (!m_winners.locate({QStringLiteral("Pedras")}, {pedras}))
        m_winners.first();
}
