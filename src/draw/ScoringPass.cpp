#include "draw/ScoringPass.h"

#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "platform/BackgroundTableWriter.h"
#include "platform/LocalTable.h"
#include "validation/RegisterIndex.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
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
        m_last = {};
        m_masksStale = true;
        m_recordedWins.clear();
        m_wins.clear();
        m_winsWritten = 0;
    });
    connect(&draw, &DrawState::drawResumed, this, [this] {
        m_last = {};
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
    m_literalCards.clear();
    auto numeros = std::make_shared<std::vector<std::int32_t>>(size_t(list.count()));
    for (int k = 0; k < list.count(); ++k) {
        const CompetingCard &card = list.at(k);
        (*numeros)[size_t(k)] = card.numero;
        CardMask &mask = m_masks[size_t(k)];
        for (int position = 0; position < 25; ++position) {
            const int number = card.numbers[size_t(position)];
            if (!counted[size_t(position)] || !Balls::isBall(number))
                continue;
            std::uint64_t &word = number < 64 ? mask.low : mask.high;
            const std::uint64_t bit = std::uint64_t(1) << (number < 64 ? number : number - 64);
            if ((word & bit) && !(mask.low & 1)) {
                mask.low |= 1; // the same number twice: only a literal reading counts it right
                m_literalCards.push_back(k);
            }
            word |= bit;
        }
    }
    m_numeros = std::move(numeros);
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

// The counts of this pass go where the last pass's were, unless the writer still reads those:
// touching a fresh megabyte after every ball costs more than the whole count.
std::vector<std::uint8_t> &ScoringPass::missingCountsToFill()
{
    if (m_missing.use_count() == 1)
        std::atomic_thread_fence(std::memory_order_acquire); // the writer's last reading is over
    else
        m_missing = std::make_shared<std::vector<std::uint8_t>>();
    m_missing->resize(m_masks.size());
    return *m_missing;
}

// The ball that completes a card lacking one counted number; 0 when that number is no ball.
int ScoringPass::neededBall(int position, const CardMask &drawn) const
{
    const CardMask &mask = m_masks[size_t(position)];
    if (mask.low & 1) {
        int needed = 0;
        missingLiterally(m_draw.competingList().at(position), &needed);
        return Balls::isBall(needed) ? needed : 0;
    }
    // A counted position holding no ball at all leaves no bit: the card lacks a number no ball gives.
    const std::uint64_t lowLeft = mask.low & ~drawn.low, highLeft = mask.high & ~drawn.high;
    return lowLeft ? std::countr_zero(lowLeft) : highLeft ? 64 + std::countr_zero(highLeft) : 0;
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

    writeWinners();
    if (m_tablesToWrite)
        std::exchange(m_tablesToWrite, {})();
    m_last = result;
    emit passed();
    return result;
}

// Every win of the pass reaches the file together, before the next ball.
void ScoringPass::writeWinners()
{
    m_error.clear();
    if (!m_winners || m_winsWritten == m_wins.size())
        return;
    LocalTable::Batch batch(*m_winners);
    bool written = m_winners->isOpen();
    LocalTable::Appender row(*m_winners);
    for (size_t i = m_winsWritten; i < m_wins.size() && written; ++i) {
        const WinnerRow &win = m_wins[i];
        row.setInteger(0, win.numero);
        row.setText(1, win.digito);
        row.setText(2, win.tipo);
        row.setInteger(3, win.pedras);
        row.setText(6, win.lote);
        row.setText(7, win.lan);
        written = row.append();
    }
    if (written && batch.commit())
        m_winsWritten = m_wins.size();
    else
        m_error = QStringLiteral("As cartelas ganhadoras não puderam ser gravadas: %1")
                      .arg(m_winners->errorString());
}

void ScoringPass::registerWinner(const CompetingCard &card, const QString &type, ScoringResult &result)
{
    const qsizetype before = m_recordedWins.size();
    m_recordedWins.insert({card.numero, type});
    if (m_recordedWins.size() == before)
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
    const CompetingList &list = m_draw.competingList();
    static_assert(sizeof(CardMask) == 2 * sizeof(std::uint64_t));
    std::vector<std::uint8_t> &missingByCard = missingCountsToFill();
    countMissing(&m_masks.data()->low, m_masks.size(), drawn.low, drawn.high, rules.counted,
                 missingByCard.data());
    for (int position : m_literalCards) {
        int needed = 0;
        missingByCard[size_t(position)] = std::uint8_t(missingLiterally(list.at(position), &needed));
    }
    std::array<int, 26> cardsMissing{}; // how many cards lack each count of numbers
    for (std::uint8_t missing : missingByCard)
        ++cardsMissing[missing];

    const bool fewestActive = m_draw.FewestListActive();
    int maxMissing = 0;
    if (fewestActive) {
        maxMissing = rules.counted;
        while (maxMissing > 0 && cardsMissing[size_t(maxMissing)] == 0)
            --maxMissing;
        if (maxMissing > 0)
            m_fewest.clear(); // a card lacking more was met: the list starts again
    }
    // The cards to look at one by one: the winners, those one number away, the members of groups
    // small enough for the memo to name them, and the fewest-points list.
    constexpr int kNamedUpTo = 15;
    std::array<bool, 256> named{};
    named[0] = named[1] = true;
    for (int missing = 2; missing <= rules.listedUpTo; ++missing)
        named[size_t(missing)] = cardsMissing[size_t(missing)] <= kNamedUpTo;
    if (fewestActive)
        named[size_t(maxMissing)] = true;

    std::vector<std::vector<int>> listed(size_t(rules.listedUpTo) + 1); // card numbers by missing count
    const QString winnerType = QString::fromLatin1(rules.winnerType);
    for (int k = 0; k < list.count(); ++k) {
        const int missing = missingByCard[size_t(k)];
        if (!named[size_t(missing)])
            continue;
        const CompetingCard &card = list.at(k);
        if (fewestActive && missing == maxMissing)
            m_fewest.push_back({rules.counted - maxMissing, card.numero});
        if (missing == 1) {
            if (const int needed = neededBall(k, drawn))
                ++result.completionCount[size_t(needed)];
        }
        if (missing == 0 || (missing <= rules.listedUpTo && cardsMissing[size_t(missing)] <= kNamedUpTo))
            listed[size_t(missing)].push_back(card.numero);
        if (missing == 0) {
            result.fullCardWon = true;
            registerWinner(card, winnerType, result);
        }
    }
    result.oneAwayCount = cardsMissing[1];
    if (cardsMissing[2] > 0)
        m_draw.setFewestListActive();

    for (int missing = rules.listedUpTo; missing >= 1; --missing) {
        const int size = cardsMissing[size_t(missing)];
        if (size == 0)
            continue;
        const std::vector<int> &group = listed[size_t(missing)];
        const auto marks = [&](int from, int to) {
            QString text;
            for (int i = from; i < std::min(to, size); ++i)
                text += printedNumber(group[size_t(i)]) + QStringLiteral("  ");
            return text;
        };
        QString header =
            QStringLiteral(" %1     %2 ").arg(rules.counted - missing).arg(QString::number(size).left(3), -3);
        if (size > kNamedUpTo) {
            result.memo << header;
            continue;
        }
        result.memo << header + marks(0, 3);
        for (int from = 3; from < size; from += 3)
            result.memo << QString(12, QLatin1Char(' ')) + marks(from, from == 12 ? size : from + 3);
    }
    for (int numero : listed[0]) {
        result.memo << QStringLiteral("      Bateu:") + printedNumber(numero) + QStringLiteral("  ") +
                           lotSuffix(numero, false);
        m_fewest.push_back({kWinnerPoints, numero});
    }
    if (!listed[0].empty() && m_cards.count() >= 2) {
        QString summary = QStringLiteral("MenosPontos(%1):").arg(rules.counted - maxMissing);
        for (const FewestEntry &entry : fewestInPrintedOrder()) {
            if (entry.points != kWinnerPoints)
                summary +=
                    printedNumber(entry.numero) + QStringLiteral("  ") + lotSuffix(entry.numero, false);
        }
        result.memo << summary;
        result.summary = true;
    }
    // Handed to the writer only once the wins are on disk: the wins must not wait behind it.
    const bool fewestChanged = fewestActive || !listed[0].empty();
    m_tablesToWrite = [this, listedUpTo = rules.listedUpTo, base = rules.decresBase, fewestChanged] {
        writeWorkingTables(listedUpTo, base, fewestChanged);
    };
}

// The scoring table holds the cards lacking few numbers, most missing first; the fewest-points
// list is written again only when this pass changed it. Both are made on the writer's thread from
// copies of this pass's counts.
void ScoringPass::writeWorkingTables(int listedUpTo, int decresBase, bool fewestChanged)
{
    if (!m_workingTables)
        return;
    const TableFile scoring = TableFiles::scoring();
    m_workingTables->replace(
        scoring.fileName, scoring.fields, scoring.ordering,
        [missingByCard = std::shared_ptr<const std::vector<std::uint8_t>>(m_missing), numeros = m_numeros,
         listedUpTo, decresBase](LocalTable::Appender &row) {
            for (int missing = listedUpTo; missing >= 0; --missing) {
                for (size_t k = 0; k < missingByCard->size(); ++k) {
                    if ((*missingByCard)[k] != missing)
                        continue;
                    row.setText(0, QString::number((*numeros)[k]).rightJustified(6, QLatin1Char('0')));
                    row.setInteger(1, missing);
                    row.setInteger(2, decresBase - missing);
                    if (!row.append())
                        return false;
                }
            }
            return true;
        });
    if (!fewestChanged)
        return;
    const TableFile fewest = TableFiles::fewestPoints();
    m_workingTables->replace(
        fewest.fileName, fewest.fields, fewest.ordering, [entries = m_fewest](LocalTable::Appender &row) {
            for (const FewestEntry &entry : entries) {
                row.setText(0, entry.points == kWinnerPoints ? kWinnersGroup : fewestGroup(entry.points));
                row.setText(1, printedNumber(entry.numero));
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

// The list in the order of its texts, group heading then card mark, as the table orders it: the
// headings are few, so they are compared once as texts and the cards by their printed numbers.
std::vector<ScoringPass::FewestEntry> ScoringPass::fewestInPrintedOrder() const
{
    std::vector<int> points;
    for (const FewestEntry &entry : m_fewest) {
        if (std::find(points.begin(), points.end(), entry.points) == points.end())
            points.push_back(entry.points);
    }
    const auto heading = [](int points) {
        return points == kWinnerPoints ? kWinnersGroup : fewestGroup(points);
    };
    std::sort(points.begin(), points.end(), [&](int a, int b) { return heading(a) < heading(b); });
    const auto rank = [&points](int entryPoints) {
        return std::find(points.begin(), points.end(), entryPoints) - points.begin();
    };
    std::vector<FewestEntry> entries = m_fewest;
    // Card 1,000,000 is printed as 000000 and so comes first.
    std::stable_sort(entries.begin(), entries.end(), [&](const FewestEntry &a, const FewestEntry &b) {
        return std::pair(rank(a.points), a.numero % 1'000'000) <
               std::pair(rank(b.points), b.numero % 1'000'000);
    });
    return entries;
}

std::vector<FewestPointsRow> ScoringPass::fewestPoints() const
{
    std::vector<FewestPointsRow> rows;
    for (const FewestEntry &entry : fewestInPrintedOrder())
        rows.push_back({entry.points == kWinnerPoints ? kWinnersGroup : fewestGroup(entry.points),
                        printedNumber(entry.numero)});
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
