/*
 * Draws the lucky-spin cards from the validation register and keeps the list of drawn ones in its
 * table. choose() loads the drawn set and the last prize number from the table once, then picks a
 * card. record() writes a card and updates both in memory, clear() empties the table and resets
 * them, and at() reads a row back by field name.
 */
#include "spin/LuckySpin.h"

#include "audit/AuditKinds.h"
#include "audit/EventLog.h"
#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "platform/LocalTable.h"
#include "platform/Random.h"
#include "validation/ValidationRegister.h"

namespace {

const QString kNumero = QStringLiteral("Numero");
const QString kPremio = QStringLiteral("PremioRod");

QString decimalOrEmpty(const std::optional<int> &value)
{
    // An absent value becomes an empty string, so an entry without a lot or an order leaves those
    // fields blank.
    return value ? QString::number(*value) : QString();
}

} // namespace

QString SpinCard::text() const
{
    QString number;
    for (QChar digit : digits)
        number += digit;
    // Six digit characters, a hyphen and the check digit: digits 4,5,0,0,1,2 with check 9 give
    // "450012-9".
    return number + QLatin1Char('-') + checkDigit;
}

LuckySpin::LuckySpin(const ValidationRegister &cards, LocalTable &list) : m_cards(cards), m_list(list) {}

void LuckySpin::rememberDrawnCards()
{
    // The table is read only once; after that, record() and clear() keep the set and the number
    // current.
    if (m_drawnKnown)
        return;
    m_drawn.clear();
    m_lastOrdinal = 0;
    if (m_list.isOpen()) {
        LocalTable::Reader rows(m_list); // in prize order: the last row read is the last prize
        const int numero = m_list.fieldIndex(kNumero), premio = m_list.fieldIndex(kPremio);
        while (rows.next()) {
            m_drawn.insert(rows.text(numero));
            // Overwritten on each row, so only the last row's prize number remains; a null value
            // leaves 0.
            m_lastOrdinal = rows.isNull(premio) ? 0 : int(rows.integer(premio));
        }
    }
    m_drawnKnown = true;
}

LuckySpin::Outcome LuckySpin::choose(SpinCard *card)
{
    const int entries = m_cards.count();
    if (entries == 0)
        return Outcome::NoCards;
    rememberDrawnCards();
    // Counted from the table, not the set, so a full list stops here before the loop below can
    // start.
    if (m_list.recordCount() >= entries)
        return Outcome::AllDrawn;
    // The list holds fewer cards than the register, so some entry is not in it yet: drawing again
    // until one comes up ends, and every entry stays equally likely.
    for (;;) {
        const RegisterEntry entry = m_cards.entryAt(Random::between(0, entries - 1));
        // As the card is printed: card 1,000,000 reads 000000-3, and its holder must recognise it.
        const QString mark = printedCardMark(entry.numero);
        SpinCard drawn;
        for (int i = 0; i < 6; ++i)
            drawn.digits[size_t(i)] = mark[i];
        drawn.checkDigit = mark.back();
        // Compared as printed text, the same form that record() puts into the set.
        if (m_drawn.contains(drawn.text()))
            continue;
        drawn.lote = decimalOrEmpty(entry.lote);
        drawn.lan = decimalOrEmpty(entry.lan);
        drawn.ordinal = m_lastOrdinal > 0 ? m_lastOrdinal + 1 : 1; // an unreadable last one starts again
        *card = drawn;
        return Outcome::Drawn;
    }
}

bool LuckySpin::record(const SpinCard &card)
{
    // The values go in this order: prize number, card text, the six digits one per value, the
    // check digit, the lot and the order.
    QVariantList values{card.ordinal, card.text()};
    for (QChar digit : card.digits)
        values << QString(digit);
    values << QString(card.checkDigit) << card.lote << card.lan;
    if (!m_list.appendRecord(values))
        return false;
    // Memory changes only after the write succeeds. A failed write leaves the card drawable and
    // the numbering unchanged.
    m_drawn.insert(card.text());
    m_lastOrdinal = card.ordinal;
    if (EventLog *log = m_cards.eventLog())
        log->append(AuditKinds::kLuckySpin, {{QStringLiteral("giro"), card.ordinal},
                                             {QStringLiteral("cartela"), card.text()},
                                             {QStringLiteral("lote"), card.lote},
                                             {QStringLiteral("lan"), card.lan}});
    return true;
}

bool LuckySpin::clear()
{
    if (!resetTable(m_list, TableFiles::luckySpin()))
        return false;
    m_drawn.clear();
    m_lastOrdinal = 0;
    // Marked known because the table is now empty and matches the cleared set, so no read is
    // needed.
    m_drawnKnown = true;
    return true;
}

SpinCard LuckySpin::at(int position) const
{
    SpinCard card;
    const QVariantList row = m_list.recordAt(position);
    const auto value = [&](const QString &field) {
        const int index = m_list.fieldIndex(field);
        // A missing field or a short row gives an empty string: the digits come back as null
        // characters and the prize number as 0.
        return index >= 0 && index < row.size() ? row[index].toString() : QString();
    };
    const auto firstCharacter = [](const QString &text) { return text.isEmpty() ? QChar() : text.front(); };
    card.ordinal = value(kPremio).toInt();
    for (int i = 0; i < 6; ++i)
        card.digits[size_t(i)] = firstCharacter(value(QStringLiteral("S%1").arg(i + 1)));
    card.checkDigit = firstCharacter(value(QStringLiteral("SDig")));
    card.lote = value(QStringLiteral("Lote"));
    card.lan = value(QStringLiteral("Lan"));
    return card;
}
