/*
 * Produces the follow-up memo's lines on demand from three stores. Head and tail lines are held as
 * text. Winner lines are made from WinningCards entries and the competing list. The summary is
 * built piece by piece from a heading and card numbers. A pass calls clear() and then adds head,
 * tail, summary and changes. line() maps a single index across head, winners, tail and summary in
 * that order.
 */
#include "draw/ScoringMemo.h"

#include "carddata/CardNumbers.h"
#include "draw/CompetingList.h"
#include "draw/WinningCards.h"
#include "validation/RegisterIndex.h"

#include <algorithm>

namespace {

const QString kBateu = QStringLiteral("      Bateu:");
const QString kCar = QStringLiteral("CAR ");
const QString kMarkGap = QStringLiteral("  ");

// " COLUNA B" to " COLUNA O", then " LINHA 1" to " LINHA 5".
QString partText(int part)
{
    // Parts 0 to 4 take their letter from "BINGO"; part 7 gives " LINHA 3".
    return part < 5 ? QStringLiteral(" COLUNA ") + QLatin1Char("BINGO"[part])
                    : QStringLiteral(" LINHA ") + QString::number(part - 4);
}

// The longer decimal text of any value between the two.
int widestNumber(qint64 lowest, qint64 highest)
{
    // A minus sign counts toward the length. For example, widestNumber(0, 1234) is 4.
    return int(std::max(QString::number(lowest).size(), QString::number(highest).size()));
}

} // namespace

ScoringMemo::ScoringMemo(const CompetingList &list, const RegisterIndex &cards, const WinningCards &winners)
    : m_list(list), m_cards(cards), m_winners(winners)
{
}

long long ScoringMemo::winnerLineCount() const
{
    return m_winners.count();
}

QString ScoringMemo::line(long long i) const
{
    if (i < m_head.size())
        return m_head[qsizetype(i)];
    i -= m_head.size();
    if (i < winnerLineCount()) {
        const auto [position, part] = m_winners.at(i);
        return winnerLine(position, part);
    }
    i -= winnerLineCount();
    if (i < m_tail.size())
        return m_tail[qsizetype(i)];
    // Any index past the tail is read as the summary, with all of its pieces joined.
    QString summary;
    for (int piece = 0; piece < summaryPieceCount(); ++piece)
        summary += summaryPiece(piece);
    return summary;
}

QString ScoringMemo::summaryPiece(int piece) const
{
    if (piece == 0)
        return m_summaryHeading;
    // Piece 1 is the first card named, because piece 0 is the heading.
    const int numero = m_summaryCards[size_t(piece - 1)];
    return printedCardMark(numero) + kMarkGap + lotSuffix(numero, false);
}

void ScoringMemo::setSummary(int points, std::vector<std::int32_t> numeros)
{
    m_summaryHeading = QStringLiteral("MenosPontos(%1):").arg(points);
    m_summaryCards = std::move(numeros);
}

QString ScoringMemo::winnerLine(int position, int part) const
{
    const int numero = m_list.at(position).numero;
    // Full-card lines put two blanks between the card and a suffix that has no leading blank.
    // Line-and-column lines put the part text there instead, and a blank starts the suffix.
    if (m_style == Style::FullCard)
        return kBateu + printedCardMark(numero) + kMarkGap + lotSuffix(numero, false);
    return kCar + printedCardMark(numero) + partText(part) + lotSuffix(numero, true);
}

void ScoringMemo::clear(Style style)
{
    m_style = style;
    m_head.clear();
    m_tail.clear();
    m_summaryHeading.clear();
    // Assigning an empty vector also gives back the storage of a large old summary.
    m_summaryCards = {};
    m_changes.clear();
}

void ScoringMemo::measureLots()
{
    // The bounds start at 0, so the widths cover 0 as well as the real values. Only cards that
    // have a lot can widen the lan bounds.
    qint64 lowLote = 0, highLote = 0, lowLan = 0, highLan = 0;
    bool someLote = false;
    for (const CompetingCard &card : m_list) {
        if (!card.hasLote)
            continue;
        someLote = true;
        lowLote = std::min<qint64>(lowLote, card.lote);
        highLote = std::max<qint64>(highLote, card.lote);
        if (card.hasLan) {
            lowLan = std::min<qint64>(lowLan, card.lan);
            highLan = std::max<qint64>(highLan, card.lan);
        }
    }
    // Cards without a lot have no suffix at all: the summary's room is reserved by this width.
    m_widestLotSuffix = someLote ? int(QStringLiteral(" Lote:   Seq: ").size()) +
                                       widestNumber(lowLote, highLote) + widestNumber(lowLan, highLan)
                                 : 0;
    // "CAR ", the card and a column's text; "      Bateu:", the card and its gap are as long.
    m_widestWinnerLine =
        int(kCar.size() + printedCardMark(1).size() + partText(0).size()) + m_widestLotSuffix;
}

// Empty when the register has no entry for the number or the entry has no lot. A missing lan
// leaves nothing after "Seq:".
QString ScoringMemo::lotSuffix(int numero, bool leadingSpace) const
{
    const std::optional<RegisterEntry> entry = m_cards.entry(numero);
    if (!entry || !entry->lote)
        return {};
    return QStringLiteral("%1Lote:%2   Seq:%3 ")
        .arg(leadingSpace ? QStringLiteral(" ") : QString())
        .arg(*entry->lote)
        .arg(entry->lan ? QString::number(*entry->lan) : QString());
}
