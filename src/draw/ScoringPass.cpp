#include "draw/ScoringPass.h"

#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "platform/BackgroundTableWriter.h"
#include "platform/LocalTable.h"
#include "validation/RegisterIndex.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>

namespace {

// How full-card play reads each card kind: the numbers that count, the balls drawn before a card
// can be close enough to list, the most missing numbers a listed card may have, and the type its
// wins are recorded under.
struct FullCardRules
{
    int counted;
    int startsAt;
    int listedUpTo;
    const char *winnerType;
    int decresBase; // the scoring table orders its rows by this less the missing count
};

FullCardRules rulesFor(CardKind kind)
{
    switch (kind) {
    case CardKind::Fifteen:
        return {15, 14, 5, "15 dezenas", 12};
    case CardKind::Twenty:
        return {20, 19, 5, "20 dezenas", 12};
    case CardKind::Five:
        return {5, 4, 3, "5 dezenas", 5};
    case CardKind::TwentyFive:
        break;
    }
    return {25, 23, 5, "Cheia", 12};
}

const QString kWinnersGroup = QStringLiteral("CARTELAS COM MAIS PONTOS:");
const char kColumnLetters[] = "BINGO";

QString fewestGroup(int points)
{
    return QStringLiteral("CARTELAS COM MENOS PONTOS(%1):").arg(points);
}

// The six-digit field and its check digit, as the card is printed: "000123-6".
QString printedNumber(int numero)
{
    const QString text = SixDigitField(numero);
    return text + QLatin1Char('-') + CheckDigit(text);
}

// The numbers each card lacks, from its mask against the drawn balls': the part of a pass that
// touches every card. The processor's population count makes it a few instructions a card; the
// distribution's default build cannot assume one, so a copy for processors that have it is
// chosen when the program loads.
[[gnu::target_clones("popcnt", "default")]] void countMissing(const std::uint64_t *masks, size_t cards,
                                                              std::uint64_t drawnLow, std::uint64_t drawnHigh,
                                                              int counted, std::uint8_t *missing)
{
    for (size_t k = 0; k < cards; ++k)
        missing[k] = std::uint8_t(counted - std::popcount(masks[2 * k] & drawnLow) -
                                  std::popcount(masks[2 * k + 1] & drawnHigh));
}

} // namespace

ScoringPass::ScoringPass(DrawState &draw, const RegisterIndex &cards, LocalTable *winners,
                         BackgroundTableWriter *workingTables, QObject *parent)
    : QObject(parent), m_draw(draw), m_cards(cards), m_winners(winners), m_workingTables(workingTables)
{
    connect(&draw, &DrawState::drawStarted, this, [this] {
        m_masksStale = true;
        m_recordedWins.clear();
        m_wins.clear();
        m_winsWritten = 0;
    });
    connect(&draw, &DrawState::drawResumed, this, [this] {
        m_masksStale = true;
        loadRecordedWins();
    });
    connect(&draw, &DrawState::drawTypeConfirmed, this, [this] { m_masksStale = true; });
}

ScoringPass::~ScoringPass() = default;

void ScoringPass::prepareMasks()
{
    if (!m_masksStale && m_masks.size() == size_t(m_draw.CompetingCount()))
        return;
    const CountedCells counted = countedCells(m_draw.cardKind());
    const CompetingList &list = m_draw.competingList();
    m_masks.assign(size_t(list.count()), {});
    for (int k = 0; k < list.count(); ++k) {
        const CompetingCard &card = list.at(k);
        CardMask &mask = m_masks[size_t(k)];
        for (int position = 0; position < 25; ++position) {
            const int number = card.numbers[size_t(position)];
            if (!counted[size_t(position)] || !Balls::isBall(number))
                continue;
            std::uint64_t &word = number < 64 ? mask.low : mask.high;
            const std::uint64_t bit = std::uint64_t(1) << (number < 64 ? number : number - 64);
            if (word & bit)
                mask.low |= 1; // the same number twice: only a literal reading counts it right
            word |= bit;
        }
    }
    m_masksStale = false;
}

// The counted numbers the card lacks, position by position, and the last of them it needs.
int ScoringPass::missingLiterally(const CompetingCard &card, int *neededBall) const
{
    const CountedCells counted = countedCells(m_draw.cardKind());
    int missing = 0;
    for (int position = 0; position < 25; ++position) {
        if (!counted[size_t(position)])
            continue;
        const int number = card.numbers[size_t(position)];
        if (!m_draw.BallDrawn(number)) {
            ++missing;
            *neededBall = number;
        }
    }
    return missing;
}

QString ScoringPass::cardMark(const CompetingCard &card) const
{
    return printedNumber(card.numero) + QStringLiteral("  ");
}

QString ScoringPass::lotSuffix(int numero, bool leadingSpace) const
{
    const std::optional<RegisterEntry> entry = m_cards.entry(numero);
    if (!entry || !entry->lote)
        return {};
    return QStringLiteral("%1Lote:%2   Seq:%3 ")
        .arg(leadingSpace ? QStringLiteral(" ") : QString())
        .arg(*entry->lote)
        .arg(entry->lan ? QString::number(*entry->lan) : QString());
}

ScoringResult ScoringPass::run()
{
    ScoringResult result;
    const CardKind kind = m_draw.cardKind();
    const bool fullCard = kind != CardKind::TwentyFive || m_draw.prizeType() == PrizeType::FullCard;
    if (fullCard && m_draw.DrawnCount() >= rulesFor(kind).startsAt)
        fullCardPass(result);
    else if (!fullCard && m_draw.DrawnCount() >= 5)
        lineAndColumnPass(result);

    m_error.clear();
    if (m_winners && m_winsWritten < m_wins.size()) {
        // Every win of the pass reaches the file together, before the next ball.
        LocalTable::Batch batch(*m_winners);
        bool written = m_winners->isOpen();
        for (size_t i = m_winsWritten; i < m_wins.size() && written; ++i) {
            const WinnerRow &win = m_wins[i];
            written = m_winners->appendRecord(
                {win.numero, win.digito, win.tipo, win.pedras, QVariant(), QVariant(), win.lote, win.lan});
        }
        if (written && batch.commit())
            m_winsWritten = m_wins.size();
        else
            m_error = QStringLiteral("As cartelas ganhadoras não puderam ser gravadas: %1")
                          .arg(m_winners->errorString());
    }
    if (m_tablesToWrite)
        std::exchange(m_tablesToWrite, {})();
    return result;
}

void ScoringPass::registerWinner(const CompetingCard &card, const QString &type, ScoringResult &result)
{
    if (!m_recordedWins.insert({card.numero, type}).second)
        return;
    result.newWinner = true;
    const QByteArray entry = CompetingList::entryText(card);
    m_wins.push_back({card.numero, QString(CheckDigit(qint64(card.numero))), type, m_draw.DrawnCount(),
                      QString::fromLatin1(entry.mid(56, 4)), QString::fromLatin1(entry.mid(60, 3))});
}

void ScoringPass::fullCardPass(ScoringResult &result)
{
    prepareMasks();
    const FullCardRules rules = rulesFor(m_draw.cardKind());
    CardMask drawn;
    for (int ball = 1; ball <= Balls::kCount; ++ball) {
        if (m_draw.BallDrawn(ball))
            (ball < 64 ? drawn.low : drawn.high) |= std::uint64_t(1) << (ball < 64 ? ball : ball - 64);
    }
    const bool fewestActive = m_draw.FewestListActive();
    const CompetingList &list = m_draw.competingList();
    std::vector<std::vector<int>> listed(size_t(rules.listedUpTo) + 1); // card positions by missing count
    int maxMissing = 0;
    bool sawTwo = false;
    static_assert(sizeof(CardMask) == 2 * sizeof(std::uint64_t));
    m_missing.resize(m_masks.size());
    countMissing(&m_masks.data()->low, m_masks.size(), drawn.low, drawn.high, rules.counted,
                 m_missing.data());
    for (int k = 0; k < list.count(); ++k) {
        const CardMask &mask = m_masks[size_t(k)];
        int missing = m_missing[size_t(k)];
        // Most cards are far from winning and below the fewest-points list: nothing to record.
        if (missing > rules.listedUpTo && (!fewestActive || missing < maxMissing) && !(mask.low & 1))
            continue;
        int needed = 0;
        if (mask.low & 1) {
            missing = missingLiterally(list.at(k), &needed);
        } else {
            if (missing == 1) {
                const std::uint64_t lowLeft = mask.low & ~drawn.low, highLeft = mask.high & ~drawn.high;
                // A counted position holding no ball at all is the one missing: no ball completes it.
                needed = lowLeft ? std::countr_zero(lowLeft) : highLeft ? 64 + std::countr_zero(highLeft) : 0;
            }
        }
        if (fewestActive) {
            if (missing > maxMissing) {
                maxMissing = missing;
                m_fewest.clear();
            }
            if (missing == maxMissing)
                m_fewest.push_back(
                    {fewestGroup(rules.counted - maxMissing), printedNumber(list.at(k).numero)});
        }
        if (missing == 1) {
            ++result.oneAwayCount;
            if (Balls::isBall(needed))
                ++result.completionCount[size_t(needed)];
        }
        if (missing <= rules.listedUpTo)
            listed[size_t(missing)].push_back(k);
        if (missing == 0) {
            result.fullCardWon = true;
            registerWinner(list.at(k), QString::fromLatin1(rules.winnerType), result);
        }
        sawTwo = sawTwo || missing == 2;
    }
    if (sawTwo)
        m_draw.setFewestListActive();

    for (int missing = rules.listedUpTo; missing >= 1; --missing) {
        const std::vector<int> &group = listed[size_t(missing)];
        if (group.empty())
            continue;
        const int size = int(group.size());
        const auto marks = [&](int from, int to) {
            QString text;
            for (int i = from; i < std::min(to, size); ++i)
                text += cardMark(list.at(group[size_t(i)]));
            return text;
        };
        QString header =
            QStringLiteral(" %1     %2 ").arg(rules.counted - missing).arg(QString::number(size).left(3), -3);
        if (size > 15) {
            result.memo << header;
            continue;
        }
        result.memo << header + marks(0, 3);
        for (int from = 3; from < size; from += 3)
            result.memo << QString(12, QLatin1Char(' ')) + marks(from, from == 12 ? size : from + 3);
    }
    for (int position : listed[0]) {
        const CompetingCard &card = list.at(position);
        result.memo << QStringLiteral("      Bateu:") + cardMark(card) + lotSuffix(card.numero, false);
        m_fewest.push_back({kWinnersGroup, printedNumber(card.numero)});
    }
    if (!listed[0].empty() && m_cards.count() >= 2) {
        QString summary = QStringLiteral("MenosPontos(%1):").arg(rules.counted - maxMissing);
        for (const FewestPointsRow &row : fewestPoints()) {
            if (row.ordem != kWinnersGroup)
                summary += row.numero + QStringLiteral("  ") + lotSuffix(row.numero.left(6).toInt(), false);
        }
        result.memo << summary;
        result.summary = true;
    }
    // Handed to the writer only once the wins are on disk: the wins must not wait behind it.
    const bool fewestChanged = fewestActive || !listed[0].empty();
    m_tablesToWrite = [this, listed = std::move(listed), base = rules.decresBase, fewestChanged] {
        writeWorkingTables(listed, base, fewestChanged);
    };
}

// The scoring table holds the listed cards of this pass, most missing first; the fewest-points
// list is written again only when this pass changed it.
void ScoringPass::writeWorkingTables(const std::vector<std::vector<int>> &listed, int decresBase,
                                     bool fewestChanged)
{
    if (!m_workingTables)
        return;
    std::vector<std::pair<int, int>> scored; // card number and missing count
    for (int missing = int(listed.size()) - 1; missing >= 0; --missing) {
        for (int position : listed[size_t(missing)])
            scored.emplace_back(m_draw.competingList().at(position).numero, missing);
    }
    const TableFile scoring = TableFiles::scoring();
    m_workingTables->replace(scoring.fileName, scoring.fields, scoring.ordering,
                             [scored = std::move(scored), decresBase](LocalTable::Appender &row) {
                                 for (const auto &[numero, missing] : scored) {
                                     row.setText(0,
                                                 QString::number(numero).rightJustified(6, QLatin1Char('0')));
                                     row.setInteger(1, missing);
                                     row.setInteger(2, decresBase - missing);
                                     if (!row.append())
                                         return false;
                                 }
                                 return true;
                             });
    if (!fewestChanged)
        return;
    const TableFile fewest = TableFiles::fewestPoints();
    m_workingTables->replace(fewest.fileName, fewest.fields, fewest.ordering,
                             [rows = m_fewest](LocalTable::Appender &row) {
                                 for (const FewestPointsRow &each : rows) {
                                     row.setText(0, each.ordem);
                                     row.setText(1, each.numero);
                                     if (!row.append())
                                         return false;
                                 }
                                 return true;
                             });
}

void ScoringPass::lineAndColumnPass(ScoringResult &result)
{
    const PrizeType prize = m_draw.prizeType();
    const bool columns = prize == PrizeType::Column || prize == PrizeType::LineOrColumn;
    const bool lines = prize == PrizeType::Line || prize == PrizeType::LineOrColumn;
    // Completed, missing one, missing two; for the columns, then for the lines.
    std::array<int, 3> columnCounts{}, lineCounts{};
    for (const CompetingCard &card : m_draw.competingList()) {
        const auto score = [&](int first, int step, std::array<int, 3> &counts, const QString &memoText,
                               const QString &type) {
            int missing = 5;
            for (int i = 0; i < 5; ++i)
                missing -= m_draw.BallDrawn(card.numbers[size_t(first + i * step)]);
            if (missing <= 2)
                ++counts[size_t(missing)];
            if (missing == 0) {
                result.memo << QStringLiteral("CAR ") + printedNumber(card.numero) + memoText +
                                   lotSuffix(card.numero, true);
                registerWinner(card, type, result);
            }
        };
        for (int column = 0; columns && column < 5; ++column)
            score(column * 5, 1, columnCounts, QStringLiteral(" COLUNA %1").arg(kColumnLetters[column]),
                  QStringLiteral("Coluna %1").arg(kColumnLetters[column]));
        for (int row = 0; lines && row < 5; ++row)
            score(row, 5, lineCounts, QStringLiteral(" LINHA %1").arg(row + 1),
                  QStringLiteral("Linha %1").arg(row + 1));
    }
    if (columnCounts[0] > 0 || lineCounts[0] > 0)
        return;
    const std::array<std::pair<int, const char *>, 4> summaries = {{
        {columnCounts[1], " coluna(s) faltando 1 pedra."},
        {columnCounts[2], " coluna(s) faltando 2 pedras."},
        {lineCounts[1], " linha(s) faltando 1 pedra."},
        {lineCounts[2], " linha(s) faltando 2 pedras."},
    }};
    for (const auto &[count, text] : summaries) {
        if (count > 0)
            result.memo << QString::number(count) + QString::fromUtf8(text);
    }
}

std::vector<FewestPointsRow> ScoringPass::fewestPoints() const
{
    std::vector<FewestPointsRow> rows = m_fewest;
    std::stable_sort(rows.begin(), rows.end());
    return rows;
}

void ScoringPass::loadRecordedWins()
{
    m_recordedWins.clear();
    m_wins.clear();
    if (m_winners) {
        LocalTable table(WorkingFolder(QFileInfo(m_winners->filePath()).absolutePath()),
                         m_winners->fileName());
        if (table.open(LocalTable::Access::ReadOnly)) {
            for (table.first(); !table.eof(); table.next()) {
                const auto text = [&table](const char *name) {
                    return table.field(QLatin1String(name)).toString();
                };
                m_wins.push_back({table.field(QStringLiteral("Numero")).toInt(), text("Digito"), text("Tipo"),
                                  table.field(QStringLiteral("Pedras")).toInt(), text("Lote"), text("Lan")});
                m_recordedWins.insert({m_wins.back().numero, m_wins.back().tipo});
            }
        }
    }
    m_winsWritten = m_wins.size();
}
