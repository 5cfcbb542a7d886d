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
    WinType winType;
    int decresBase; // the scoring table orders its rows by this less the missing count
};

FullCardRules rulesFor(CardKind kind)
{
    switch (kind) {
    case CardKind::Fifteen:
        return {15, 14, 5, WinType::FifteenNumbers, 12};
    case CardKind::Twenty:
        return {20, 19, 5, WinType::TwentyNumbers, 12};
    case CardKind::Five:
        return {5, 4, 3, WinType::FiveNumbers, 5};
    case CardKind::TwentyFive:
        break;
    }
    return {25, 23, 5, WinType::FullCard, 12};
}

// A group of more cards than this is counted in the memo but not named.
constexpr int kNamedUpTo = 15;
const QString kMarkGap = QStringLiteral("  ");

// The numbers each card lacks, from its mask against the drawn balls': the part of a pass that
// touches every card. The processor's population count makes it a few instructions a card; the
// distribution's default build cannot assume one, so a copy for processors that have it is
// chosen when the program loads. That choice runs before ThreadSanitizer is set up, and crashes a
// build made with it, so such a build keeps the default copy alone.
#if defined(__SANITIZE_THREAD__)
#define POPCOUNT_COPIES
#else
#define POPCOUNT_COPIES [[gnu::target_clones("popcnt", "default")]]
#endif
POPCOUNT_COPIES void countMissing(const std::uint64_t *masks, size_t cards, std::uint64_t drawnLow,
                                  std::uint64_t drawnHigh, int counted, std::uint8_t *missing)
{
    for (size_t k = 0; k < cards; ++k)
        missing[k] = std::uint8_t(counted - std::popcount(masks[2 * k] & drawnLow) -
                                  std::popcount(masks[2 * k + 1] & drawnHigh));
}

// How many cards lack each count of numbers. Late in a draw card after card lacks the same count:
// four tallies taken in turn keep each addition from waiting for the one before.
std::array<int, 26> countByMissing(const std::vector<std::uint8_t> &missingByCard)
{
    std::array<std::array<int, 26>, 4> tallies{};
    const size_t cards = missingByCard.size();
    size_t k = 0;
    for (; k + 4 <= cards; k += 4) {
        for (size_t lane = 0; lane < 4; ++lane)
            ++tallies[lane][missingByCard[k + lane]];
    }
    for (; k < cards; ++k)
        ++tallies[0][missingByCard[k]];
    std::array<int, 26> counts{};
    for (const std::array<int, 26> &tally : tallies) {
        for (size_t missing = 0; missing < counts.size(); ++missing)
            counts[missing] += tally[missing];
    }
    return counts;
}

// The memo's lines for a group of cards lacking the same numbers: the points and the count, then
// the cards three to a line when there are few enough to name.
void addGroupLines(ScoringMemo &memo, int points, int size, const std::vector<int> &named)
{
    const QString header = QStringLiteral(" %1     %2 ").arg(points).arg(QString::number(size).left(3), -3);
    const auto marks = [&](int from, int to) {
        QString text;
        for (int i = from; i < std::min(to, size); ++i)
            text += printedCardMark(named[size_t(i)]) + kMarkGap;
        return text;
    };
    if (size > kNamedUpTo) {
        memo.addHead(header);
        return;
    }
    memo.addHead(header + marks(0, 3));
    for (int from = 3; from < size; from += 3)
        memo.addHead(QString(12, QLatin1Char(' ')) + marks(from, from == 12 ? size : from + 3));
}

} // namespace

ScoringPass::ScoringPass(DrawState &draw, const RegisterIndex &cards, LocalTable *winners,
                         BackgroundTableWriter *workingTables, QObject *parent)
    : QObject(parent), m_draw(draw), m_cards(cards), m_winners(winners), m_workingTables(workingTables),
      m_memo(draw.competingList(), cards, m_winning), m_wins(draw.competingList())
{
    connect(&draw, &DrawState::drawStarted, this, [this] {
        newDraw();
        m_wins.clear();
        m_winsWritten = 0;
    });
    connect(&draw, &DrawState::drawResumed, this, [this] {
        newDraw();
        loadRecordedWins();
    });
    connect(&draw, &DrawState::drawTypeConfirmed, this, [this] { m_masksStale = true; });
}

ScoringPass::~ScoringPass() = default;

// The list now holds the new draw's cards: what the last pass found of the old ones goes, but the
// fewest-points list keeps its rows until a pass starts it again.
void ScoringPass::newDraw()
{
    m_last = {};
    m_masksStale = true;
    takeBackFewestRows();
    m_fewest.holdWinners();
    m_winningPlay.reset();
    m_winning.reset(m_draw.competingCount());
    m_memo.clear(ScoringMemo::Style::FullCard);
    m_memo.measureLots();
    emit memoChanged();
}

void ScoringPass::prepareMasks()
{
    if (!m_masksStale && m_masks.size() == size_t(m_draw.competingCount()))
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
        if (!m_draw.isDrawn(number)) {
            ++missing;
            *neededBall = number;
        }
    }
    return missing;
}

bool ScoringPass::writerIsDoneWith(BackgroundTableWriter::Ticket ticket) const
{
    return !m_workingTables || m_workingTables->isDone(ticket);
}

// The counts of this pass go where the last pass's were, unless the writer still reads those:
// touching a fresh megabyte after every ball costs more than the whole count.
std::vector<std::uint8_t> &ScoringPass::missingCountsToFill()
{
    if (!m_missing || !writerIsDoneWith(m_missingLentUntil))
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

// The fewest-points rows are changed where they stand once the writer no longer reads them.
void ScoringPass::takeBackFewestRows()
{
    if (writerIsDoneWith(m_fewestLentUntil))
        m_fewest.rowsGivenBack();
}

ScoringResult ScoringPass::run()
{
    takeBackFewestRows();
    ScoringResult result;
    const CardKind kind = m_draw.cardKind();
    const bool fullCard = kind != CardKind::TwentyFive || m_draw.prizeType() == PrizeType::FullCard;
    const Play play{fullCard, fullCard ? int(kind) : int(m_draw.prizeType())};
    const bool scores = m_draw.drawnCount() >= (fullCard ? rulesFor(kind).startsAt : 5);
    const bool samePlay = play == m_winningPlay;
    m_memo.clear(fullCard ? ScoringMemo::Style::FullCard : ScoringMemo::Style::LinesAndColumns);
    if (!samePlay || !scores)
        forgetWinningCards(samePlay);
    m_winningPlay = play;
    if (scores && fullCard)
        fullCardPass(result);
    else if (scores)
        lineAndColumnPass(result);

    writeWinners();
    if (m_tablesToWrite)
        std::exchange(m_tablesToWrite, {})();
    m_last = result;
    emit passed();
    emit memoChanged();
    return result;
}

// No card counts as complete: too few balls count for any (a ball was taken back), and the memo
// says which lines went; or the parts found before meant another play, and the memo starts anew.
void ScoringPass::forgetWinningCards(bool memoSaysWhichWent)
{
    if (m_winning.count() == 0)
        return;
    m_fewest.holdWinners();
    for (int position = 0; memoSaysWhichWent && position < m_winning.cards(); ++position) {
        if (const std::uint16_t parts = m_winning.parts(position))
            m_memo.addChange({position, 0, parts});
    }
    m_winning.reset(m_winning.cards());
}

// The card's complete parts as this pass finds them; each part newly complete is a win, recorded
// unless the card won it before.
void ScoringPass::setWinningParts(int position, std::uint16_t parts, ScoringResult &result)
{
    const std::uint16_t before = m_winning.parts(position);
    if (parts == before)
        return;
    m_winning.setParts(position, parts);
    const std::uint16_t added = parts & ~before;
    m_memo.addChange({position, added, std::uint16_t(before & ~parts)});
    for (std::uint16_t left = added; left; left &= std::uint16_t(left - 1)) {
        const int part = std::countr_zero(left);
        const WinType type = m_winningPlay->fullCard ? rulesFor(m_draw.cardKind()).winType
                             : part < 5              ? columnWin(part)
                                                     : lineWin(part - 5);
        if (m_wins.add(position, type, m_draw.drawnCount()))
            result.newWinner = true;
    }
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
        const WinnerRow win = m_wins.at(i);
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

void ScoringPass::fullCardPass(ScoringResult &result)
{
    prepareMasks();
    const FullCardRules rules = rulesFor(m_draw.cardKind());
    CardMask drawn;
    for (int ball = 1; ball <= Balls::kCount; ++ball) {
        if (m_draw.isDrawn(ball))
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
    const std::array<int, 26> cardsMissing = countByMissing(missingByCard);

    const bool fewestActive = m_draw.fewestListActive();
    int maxMissing = 0;
    if (fewestActive) {
        maxMissing = rules.counted;
        while (maxMissing > 0 && cardsMissing[size_t(maxMissing)] == 0)
            --maxMissing;
    }
    // A card lacking more than the winners was met: the list starts again. Otherwise it keeps its
    // rows, the last pass's winners among them, before those cards change.
    if (maxMissing > 0)
        m_fewest.clear();
    else
        m_fewest.holdWinners();
    if (fewestActive)
        m_fewest.reserveMore(size_t(cardsMissing[size_t(maxMissing)]));

    // The cards to look at one by one: those complete now or before, those one number away, the
    // members of groups small enough for the memo to name them, and the fewest-points list.
    std::array<bool, 256> named{};
    named[0] = named[1] = true;
    for (int missing = 2; missing <= rules.listedUpTo; ++missing)
        named[size_t(missing)] = cardsMissing[size_t(missing)] <= kNamedUpTo;
    if (fewestActive)
        named[size_t(maxMissing)] = true;
    const bool someWereComplete = m_winning.count() > 0;

    // Late in a draw most cards are one number away: their numbers are read only where a list
    // names them, from the compact copy, not from the cards' full entries.
    const std::vector<std::int32_t> &numeros = *m_numeros;
    std::vector<std::vector<int>> listed(size_t(rules.listedUpTo) + 1); // card numbers by missing count
    for (int k = 0; k < list.count(); ++k) {
        const int missing = missingByCard[size_t(k)];
        if (!named[size_t(missing)] && !(someWereComplete && m_winning.parts(k)))
            continue;
        if (fewestActive && missing == maxMissing)
            m_fewest.add(rules.counted - maxMissing, numeros[size_t(k)]);
        if (missing == 1) {
            if (const int needed = neededBall(k, drawn))
                ++result.completionCount[size_t(needed)];
        }
        if (missing >= 1 && missing <= rules.listedUpTo && cardsMissing[size_t(missing)] <= kNamedUpTo)
            listed[size_t(missing)].push_back(numeros[size_t(k)]);
        setWinningParts(k, missing == 0 ? WinningCards::kFullCard : 0, result);
    }
    result.oneAwayCount = cardsMissing[1];
    result.fullCardWon = cardsMissing[0] > 0;
    if (cardsMissing[2] > 0)
        m_draw.setFewestListActive();

    for (int missing = rules.listedUpTo; missing >= 1; --missing) {
        if (const int size = cardsMissing[size_t(missing)])
            addGroupLines(m_memo, rules.counted - missing, size, listed[size_t(missing)]);
    }
    if (result.fullCardWon)
        m_fewest.addWinners(m_winning, m_numeros);
    if (result.fullCardWon && m_cards.count() >= 2) {
        m_memo.setSummary(rules.counted - maxMissing, summaryCards());
        result.summary = true;
    }
    // Handed to the writer only once the wins are on disk: the wins must not wait behind it.
    const bool fewestChanged = fewestActive || result.fullCardWon;
    m_tablesToWrite = [this, listedUpTo = rules.listedUpTo, base = rules.decresBase, fewestChanged] {
        writeWorkingTables(listedUpTo, base, fewestChanged);
    };
}

// The cards the winners' summary names: those of the fewest-points list that lack the most
// numbers, in the list's order.
std::vector<std::int32_t> ScoringPass::summaryCards()
{
    size_t rows = 0;
    m_fewest.forEachGroupRowInTableOrder([&rows](const FewestPointsRow &) { ++rows; });
    std::vector<std::int32_t> numeros;
    numeros.reserve(rows);
    m_fewest.forEachGroupRowInTableOrder(
        [&numeros](const FewestPointsRow &row) { numeros.push_back(row.numero); });
    return numeros;
}

// The scoring table holds the cards lacking few numbers, most missing first; the fewest-points
// list is written again only when this pass changed it. Both are made on the writer's thread from
// copies of this pass's counts, the winners being the cards that lack nothing.
void ScoringPass::writeWorkingTables(int listedUpTo, int decresBase, bool fewestChanged)
{
    if (!m_workingTables)
        return;
    const auto missingByCard = std::shared_ptr<const std::vector<std::uint8_t>>(m_missing);
    const TableFile scoring = TableFiles::scoring();
    m_missingLentUntil = m_workingTables->replace(
        scoring.fileName, scoring.fields, scoring.ordering,
        [missingByCard, numeros = m_numeros, listedUpTo, decresBase](LocalTable::Appender &row) {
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
    m_fewestLentUntil = m_missingLentUntil = m_workingTables->replace(
        fewest.fileName, fewest.fields, fewest.ordering,
        [held = m_fewest.lendRows(), withWinners = m_fewest.includesWinners(), missingByCard,
         numeros = m_numeros](LocalTable::Appender &row) {
            const auto append = [&row](const FewestPointsRow &entry) {
                row.setText(0, entry.ordem());
                row.setText(1, entry.mark());
                return row.append();
            };
            for (const FewestPointsRow &entry : *held) {
                if (!append(entry))
                    return false;
            }
            for (size_t k = 0; withWinners && k < missingByCard->size(); ++k) {
                if ((*missingByCard)[k] == 0 && !append({FewestPointsRow::kWinner, (*numeros)[k]}))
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
    std::array<std::uint8_t, 100> drawn{}; // by number; a face's two digits never exceed 99
    for (int ball = 1; ball <= Balls::kCount; ++ball)
        drawn[size_t(ball)] = m_draw.isDrawn(ball);
    // Completed, missing one, missing two; for the columns, then for the lines.
    std::array<int, 6> columnCounts{}, lineCounts{};
    const CompetingList &list = m_draw.competingList();
    for (int k = 0; k < list.count(); ++k) {
        const std::array<std::uint8_t, 25> &numbers = list.at(k).numbers;
        std::uint16_t parts = 0;
        for (int i = 0; columns && i < 5; ++i) {
            const int missing = 5 - drawn[numbers[size_t(5 * i)]] - drawn[numbers[size_t(5 * i + 1)]] -
                                drawn[numbers[size_t(5 * i + 2)]] - drawn[numbers[size_t(5 * i + 3)]] -
                                drawn[numbers[size_t(5 * i + 4)]];
            ++columnCounts[size_t(missing)];
            parts |= std::uint16_t((missing == 0) << WinningCards::columnPart(i));
        }
        for (int i = 0; lines && i < 5; ++i) {
            const int missing = 5 - drawn[numbers[size_t(i)]] - drawn[numbers[size_t(i + 5)]] -
                                drawn[numbers[size_t(i + 10)]] - drawn[numbers[size_t(i + 15)]] -
                                drawn[numbers[size_t(i + 20)]];
            ++lineCounts[size_t(missing)];
            parts |= std::uint16_t((missing == 0) << WinningCards::linePart(i));
        }
        setWinningParts(k, parts, result);
    }
    if (m_winning.count() > 0)
        return;
    const std::array<std::pair<int, const char *>, 4> summaries = {{
        {columnCounts[1], " coluna(s) faltando 1 pedra."},
        {columnCounts[2], " coluna(s) faltando 2 pedras."},
        {lineCounts[1], " linha(s) faltando 1 pedra."},
        {lineCounts[2], " linha(s) faltando 2 pedras."},
    }};
    for (const auto &[count, text] : summaries) {
        if (count > 0)
            m_memo.addTail(QString::number(count) + QString::fromUtf8(text));
    }
}

// The wins of a draw taken up again after the program stopped, as its winners table holds them:
// none of them may be recorded a second time.
void ScoringPass::loadRecordedWins()
{
    m_wins.clear();
    if (m_winners) {
        LocalTable table(WorkingFolder(QFileInfo(m_winners->filePath()).absolutePath()),
                         m_winners->fileName());
        if (table.open(LocalTable::Access::ReadOnly)) {
            const CompetingList &list = m_draw.competingList();
            for (table.first(); !table.eof(); table.next()) {
                // A win of a card that no longer competes can never come again: nothing to guard.
                const std::optional<int> position =
                    list.positionOf(table.field(QStringLiteral("Numero")).toInt());
                const std::optional<WinType> type = winTypeOf(table.field(QStringLiteral("Tipo")).toString());
                if (position && type)
                    m_wins.add(*position, *type, table.field(QStringLiteral("Pedras")).toInt());
            }
        }
    }
    m_winsWritten = m_wins.size();
}
