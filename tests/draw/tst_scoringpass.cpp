#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "draw/ScoringMemoModel.h"
#include "draw/ScoringPass.h"
#include "platform/BackgroundTableWriter.h"
#include "platform/Random.h"
#include "validation/ValidationRegister.h"

#include <QTest>

#include <map>
#include <set>
#include <tuple>

namespace {

// A face whose counted numbers are chosen by the test; every other position holds a number no
// test draws (76 to 99 are never balls).
std::string faceOf(const std::map<int, int> &numberAtPosition)
{
    std::string face;
    for (int position = 1; position <= 25; ++position) {
        const auto it = numberAtPosition.find(position);
        face += Balls::twoDigit(it != numberAtPosition.end() ? it->second : 75 + position % 25).toStdString();
    }
    return face;
}

// A face of 25 distinct balls drawn at random, column by column as printed cards are.
std::string randomFace()
{
    std::string face;
    for (int column = 0; column < 5; ++column) {
        QList<int> numbers;
        for (int n = column * 15 + 1; n <= column * 15 + 15; ++n)
            numbers << n;
        Random::shuffle(numbers);
        for (int row = 0; row < 5; ++row)
            face += Balls::twoDigit(numbers[row]).toStdString();
    }
    return face;
}

// Every line of the memo as the draw panel shows it, top to bottom.
QStringList memoLines(const ScoringMemo &memo)
{
    QStringList lines;
    for (long long i = 0; i < memo.lineCount(); ++i)
        lines << memo.line(i);
    return lines;
}

// The draw of a test: its register on disk, its bank, its winners table and the pass.
struct Scoring
{
    TestFolder dir;
    CardBank bank;
    ValidationRegister cards{dir.folder()};
    LocalTable winners{dir.folder(), TableFiles::winners().fileName, LocalTable::WriteMode::EachPost};
    BackgroundTableWriter tables{dir.folder()};
    DrawState draw;
    ScoringPass pass;

    // The working tables' files are left out where only the scoring itself is looked at.
    explicit Scoring(bool writeWorkingTables = true, TestFolder::Place place = TestFolder::Place::Disk)
        : dir(place), pass(draw, cards.index(), &winners, writeWorkingTables ? &tables : nullptr)
    {
        QVERIFY(cards.open());
        QVERIFY(resetTable(winners, TableFiles::winners()));
    }
    void add(const RegisterEntry &entry, const std::string &face)
    {
        QVERIFY(cards.insert(entry));
        bank.setFace(entry.numero, face);
    }
    void start(CardKind kind, PrizeType prize = PrizeType::FullCard)
    {
        draw.confirmDrawType(kind, 0);
        draw.setPrizeType(prize);
        draw.start(DrawMode::Manual, cards.inNumberOrder(), bank);
    }
    ScoringResult draws(const QList<int> &balls)
    {
        for (int ball : balls)
            draw.toggleBall(ball);
        return pass.run();
    }
    QStringList memo() const { return memoLines(pass.memo()); }
    // A working table as the scoring left it, once the writer is done.
    QStringList tableRows(const TableFile &file)
    {
        if (!tables.waitUntilWritten().isEmpty())
            return {"(falhou)"};
        LocalTable table(dir.folder(), file.fileName);
        table.setOrdering(file.ordering);
        if (!table.open(LocalTable::Access::ReadOnly))
            return {"(ilegível)"};
        QStringList rows;
        for (table.first(); !table.eof(); table.next()) {
            QStringList values;
            for (const FieldDef &field : file.fields)
                values << table.field(field.name).toString();
            rows << values.join(';');
        }
        return rows;
    }
    QStringList winnerRows()
    {
        QStringList rows;
        LocalTable table(dir.folder(), TableFiles::winners().fileName);
        if (!table.open(LocalTable::Access::ReadOnly))
            return {"(ilegível)"};
        for (table.first(); !table.eof(); table.next())
            rows << QStringLiteral("%1 %2 %3 %4 [%5][%6]")
                        .arg(table.field("Numero").toString(), table.field("Digito").toString(),
                             table.field("Tipo").toString(), table.field("Pedras").toString(),
                             table.field("Lote").toString(), table.field("Lan").toString());
        return rows;
    }
};

QList<int> range(int first, int last)
{
    QList<int> balls;
    for (int ball = first; ball <= last; ++ball)
        balls << ball;
    return balls;
}

QString mark(int numero)
{
    return printedCardMark(numero) + "  ";
}

// What a literal pass found: the flags and counts of the engine's result, and the memo as text.
struct LiteralResult
{
    ScoringResult result;
    QStringList memo;
};

// The steps of a pass written out literally over the 63-character entries, as a reference for the
// engine: every card read position by position, every row of the lists kept as text, the memo
// written anew after every ball. A card is named as it is printed (card 1,000,000 as 000000-3).
class LiteralPass
{
public:
    LiteralPass(const DrawState &draw, const RegisterIndex &cards) : m_draw(draw), m_cards(cards) {}

    void newDraw()
    {
        m_fewestActive = false;
        m_wins.clear();
    }
    QStringList winRows() const { return m_winRows; }
    // The fewest-points list in its table's order, and the scoring table of the last full-card pass.
    QStringList fewestRows() const
    {
        auto rows = m_menos;
        std::stable_sort(rows.begin(), rows.end());
        QStringList texts;
        for (const auto &[ordem, numero] : rows)
            texts << ordem + ";" + numero;
        return texts;
    }
    QStringList scoringRows() const { return m_scoringRows; }

    LiteralResult run()
    {
        LiteralResult out;
        static const std::map<CardKind, std::tuple<int, int, int, QString>> rules = {
            {CardKind::Fifteen, {15, 14, 5, "15 dezenas"}},
            {CardKind::Twenty, {20, 19, 5, "20 dezenas"}},
            {CardKind::Five, {5, 4, 3, "5 dezenas"}},
            {CardKind::TwentyFive, {25, 23, 5, "Cheia"}}};
        const auto [n, start, limit, type] = rules.at(m_draw.cardKind());
        const bool fullCard =
            m_draw.cardKind() != CardKind::TwentyFive || m_draw.prizeType() == PrizeType::FullCard;
        if (fullCard && m_draw.drawnCount() >= start)
            full(out, n, limit, type);
        else if (!fullCard && m_draw.drawnCount() >= 5)
            linesAndColumns(out);
        return out;
    }

private:
    struct Card
    {
        QByteArray entry;
        int numero;
    };
    static int numberAt(const QByteArray &entry, int position)
    {
        return entry.mid(2 * position - 2, 2).toInt();
    }
    bool drawn(int number) const { return number >= 1 && number <= 75 && m_draw.isDrawn(number); }
    static QString markOf(int numero) { return printedCardMark(numero) + "  "; }
    QString suffix(int numero, const QString &lote) const
    {
        const auto entry = m_cards.entry(numero);
        if (!entry || !entry->lote)
            return {};
        return lote + QString::number(*entry->lote) +
               "   Seq:" + (entry->lan ? QString::number(*entry->lan) : "") + " ";
    }
    void registerWinner(const Card &card, const QString &type, ScoringResult &result)
    {
        if (!m_wins.insert({card.numero, type}).second)
            return;
        result.newWinner = true;
        m_winRows << QStringLiteral("%1 %2 %3 %4 [%5][%6]")
                         .arg(card.numero)
                         .arg(checkDigit(qint64(card.numero)))
                         .arg(type)
                         .arg(m_draw.drawnCount())
                         .arg(QString::fromLatin1(card.entry.mid(56, 4)),
                              QString::fromLatin1(card.entry.mid(60, 3)));
    }

    void full(LiteralResult &out, int n, int limit, const QString &type)
    {
        ScoringResult &result = out.result;
        const CountedCells counted = countedCells(m_draw.cardKind());
        std::vector<std::pair<int, Card>> table; // missing count, card
        int maxMissing = 0;
        bool sawTwo = false;
        for (const CompetingCard &competing : m_draw.competingList()) {
            const Card card{CompetingList::entryText(competing), competing.numero};
            int missing = n, needed = 0;
            for (int p = 1; p <= 25; ++p) {
                if (!counted[size_t(p - 1)])
                    continue;
                if (drawn(numberAt(card.entry, p)))
                    --missing;
                else
                    needed = numberAt(card.entry, p);
            }
            if (m_fewestActive) {
                if (missing > maxMissing) {
                    maxMissing = missing;
                    m_menos.clear();
                }
                if (missing == maxMissing)
                    m_menos.push_back({QStringLiteral("CARTELAS COM MENOS PONTOS(%1):").arg(n - maxMissing),
                                       markOf(card.numero).left(8)});
            }
            if (missing == 1) {
                ++result.oneAwayCount;
                if (needed >= 1 && needed <= 75)
                    ++result.completionCount[size_t(needed)];
            }
            if (missing <= limit)
                table.push_back({missing, card});
            if (missing == 0) {
                result.fullCardWon = true;
                registerWinner(card, type, result);
            }
            sawTwo = sawTwo || missing == 2;
        }
        if (sawTwo)
            m_fewestActive = true;
        std::stable_sort(table.begin(), table.end(), [](auto &a, auto &b) { return a.first > b.first; });
        m_scoringRows.clear();
        for (const auto &[missing, card] : table)
            m_scoringRows << QStringLiteral("%1;%2;%3")
                                 .arg(QString::fromLatin1(card.entry.mid(50, 6)))
                                 .arg(missing)
                                 .arg((n == 5 ? 5 : 12) - missing);
        for (size_t at = 0; at < table.size();) {
            const int m = table[at].first;
            size_t end = at;
            while (end < table.size() && table[end].first == m)
                ++end;
            const int k = int(end - at);
            if (m >= 1) {
                QString line =
                    " " + QString::number(n - m) + "     " + (QString::number(k) + "   ").left(3) + " ";
                if (k <= 15) {
                    for (int i = 0; i < k; ++i) {
                        if (i % 3 == 0 && i > 0 && i <= 12) {
                            out.memo << line;
                            line = QString(12, ' ');
                        }
                        line += markOf(table[at + size_t(i)].second.numero);
                    }
                }
                out.memo << line;
            } else {
                for (size_t i = at; i < end; ++i) {
                    const int numero = table[i].second.numero;
                    out.memo << "      Bateu:" + markOf(numero) + suffix(numero, "Lote:");
                    m_menos.push_back({"CARTELAS COM MAIS PONTOS:", markOf(numero).left(8)});
                }
                if (m_cards.count() >= 2) {
                    auto rows = m_menos;
                    std::stable_sort(rows.begin(), rows.end());
                    QString summary = "MenosPontos(" + QString::number(n - maxMissing) + "):";
                    for (const auto &[ordem, numero] : rows) {
                        if (ordem != "CARTELAS COM MAIS PONTOS:")
                            summary += numero + "  " + suffix(numero.left(6).toInt(), "Lote:");
                    }
                    out.memo << summary;
                    result.summary = true;
                }
            }
            at = end;
        }
    }

    void linesAndColumns(LiteralResult &out)
    {
        const PrizeType prize = m_draw.prizeType();
        int counts[2][3] = {};
        for (const CompetingCard &competing : m_draw.competingList()) {
            const Card card{CompetingList::entryText(competing), competing.numero};
            const auto one = [&](int kind, QList<int> positions, const QString &text, const QString &type) {
                int missing = 5;
                for (int p : positions)
                    missing -= drawn(numberAt(card.entry, p));
                if (missing <= 2)
                    ++counts[kind][missing];
                if (missing == 0) {
                    out.memo << "CAR " + markOf(card.numero).left(8) + text + suffix(card.numero, " Lote:");
                    registerWinner(card, type, out.result);
                }
            };
            if (prize == PrizeType::Column || prize == PrizeType::LineOrColumn) {
                for (int c = 0; c < 5; ++c)
                    one(0, {5 * c + 1, 5 * c + 2, 5 * c + 3, 5 * c + 4, 5 * c + 5},
                        QString(" COLUNA ") + "BINGO"[c], QString("Coluna ") + "BINGO"[c]);
            }
            if (prize == PrizeType::Line || prize == PrizeType::LineOrColumn) {
                for (int r = 1; r <= 5; ++r)
                    one(1, {r, r + 5, r + 10, r + 15, r + 20}, " LINHA " + QString::number(r),
                        "Linha " + QString::number(r));
            }
        }
        if (counts[0][0] == 0 && counts[1][0] == 0) {
            const char *texts[4] = {" coluna(s) faltando 1 pedra.", " coluna(s) faltando 2 pedras.",
                                    " linha(s) faltando 1 pedra.", " linha(s) faltando 2 pedras."};
            const int values[4] = {counts[0][1], counts[0][2], counts[1][1], counts[1][2]};
            for (int i = 0; i < 4; ++i) {
                if (values[i] > 0)
                    out.memo << QString::number(values[i]) + texts[i];
            }
        }
    }

    const DrawState &m_draw;
    const RegisterIndex &m_cards;
    bool m_fewestActive = false;
    std::set<std::pair<int, QString>> m_wins;
    QStringList m_winRows;
    std::vector<std::pair<QString, QString>> m_menos;
    QStringList m_scoringRows;
};

// The winner lines of a memo: those the engine keeps as cards, not as text.
QStringList winnerLinesOf(const QStringList &memo)
{
    QStringList lines;
    for (const QString &line : memo) {
        if (line.startsWith("      Bateu:") || line.startsWith("CAR "))
            lines << line;
    }
    return lines;
}

// What changed from one list of winner lines to the next, as "+line" and "-line", sorted.
QStringList differences(QStringList before, QStringList after)
{
    QStringList changes;
    for (const QString &line : after) {
        if (!before.removeOne(line))
            changes << "+" + line;
    }
    for (const QString &line : before)
        changes << "-" + line;
    changes.sort();
    return changes;
}

// The engine's own account of the changes of its last pass, in the same form.
QStringList changesOf(const ScoringMemo &memo)
{
    QStringList changes;
    for (const ScoringMemo::Change &change : memo.changes()) {
        for (int part = 0; part < 10; ++part) {
            if (change.added & (1 << part))
                changes << "+" + memo.winnerLine(change.position, part);
            if (change.removed & (1 << part))
                changes << "-" + memo.winnerLine(change.position, part);
        }
    }
    changes.sort();
    return changes;
}

} // namespace

class TestScoringPass : public QObject
{
    Q_OBJECT

private slots:
    void init() { Random::useSeedForTests(11); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    void fifteenNumbersWinOncePerCard()
    {
        Scoring s;
        std::map<int, int> rowsOneToThree;
        int ball = 1;
        for (int position = 1; position <= 25; ++position) {
            if ((position - 1) % 5 < 3)
                rowsOneToThree[position] = ball++;
        }
        s.add({123, 4, 9}, faceOf(rowsOneToThree)); // numbers 1 to 15 in rows 1-3
        s.add({456, {}, {}}, randomFace());
        s.start(CardKind::Fifteen);
        s.draws(range(1, 13));
        QVERIFY(s.memo().isEmpty()); // below the start value nothing is listed

        const ScoringResult won = s.draws({14, 15});
        QVERIFY(won.fullCardWon && won.newWinner);
        QVERIFY(won.summary); // two sold cards: the summary closes the memo
        QVERIFY2(s.memo().last().startsWith("MenosPontos("), qPrintable(s.memo().last()));
        QVERIFY(s.memo().contains("      Bateu:" + mark(123) + "Lote:4   Seq:9 "));
        QCOMPARE(s.winnerRows(), QStringList{"123 6 15 dezenas 15 [0004][009]"});
        QVERIFY(s.tableRows(TableFiles::fewestPoints()).contains("CARTELAS COM MAIS PONTOS:;000123-6"));
        QVERIFY(s.tableRows(TableFiles::scoring()).contains("000123;0;12"));

        const ScoringResult again = s.draws({30});
        QVERIFY(again.fullCardWon && !again.newWinner);
        QCOMPARE(s.winnerRows().size(), 1); // a win is never moved to a later ball count
    }

    void cardsOneAwayCountTheBallTheyNeed()
    {
        Scoring s;
        std::map<int, int> lacking40;
        for (int position = 1; position <= 25; ++position)
            lacking40[position] = position == 13 ? 40 : position + (position >= 13 ? 50 : 0);
        // positions 1-12 hold 1-12, 14-25 hold 64-75; position 13 holds 40
        s.add({10, {}, {}}, faceOf(lacking40));
        s.add({20, {}, {}}, faceOf(lacking40));
        s.start(CardKind::TwentyFive);
        const ScoringResult result = s.draws(range(1, 12) + range(64, 75));
        QCOMPARE(result.oneAwayCount, 2);
        QCOMPARE(result.completionCount[40], 2);
        QCOMPARE(s.memo(), QStringList{" 24     2   " + mark(10) + mark(20)});
        QCOMPARE(s.tableRows(TableFiles::scoring()), (QStringList{"000010;1;11", "000020;1;11"}));
    }

    void groupsOfManyCards_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("lines");
        QTest::newRow("4 cards") << 4 << 2;
        QTest::newRow("15 cards") << 15 << 5;
        QTest::newRow("16 cards: the header only") << 16 << 1;
    }
    void groupsOfManyCards()
    {
        QFETCH(int, cards);
        QFETCH(int, lines);
        Scoring s;
        std::map<int, int> twenty; // rows 1-4: numbers 1-20, four of them (17-20) never drawn
        int ball = 1;
        for (int position = 1; position <= 25; ++position) {
            if ((position - 1) % 5 < 4)
                twenty[position] = ball++;
        }
        for (int numero = 1; numero <= cards; ++numero)
            s.add({numero, {}, {}}, faceOf(twenty));
        s.start(CardKind::Twenty);
        s.draws(range(1, 16) + range(30, 32));
        const QStringList memo = s.memo();
        QCOMPARE(memo.size(), lines);
        QString header = QStringLiteral(" 16     %1 ").arg(QString::number(cards), -3);
        if (cards <= 15)
            header += mark(1) + mark(2) + mark(3);
        QCOMPARE(memo.first(), header);
        if (cards == 4)
            QCOMPARE(memo[1], QString(12, ' ') + mark(4));
        if (cards == 15)
            QCOMPARE(memo[4], QString(12, ' ') + mark(13) + mark(14) + mark(15));
    }

    void linesAndColumns()
    {
        Scoring s;
        std::map<int, int> face;
        for (int position = 1; position <= 25; ++position)
            face[position] = position; // column B holds 1-5, line 2 holds 2, 7, 12, 17, 22
        s.add({77, 3, 1}, faceOf(face));
        s.add({78, {}, {}}, randomFace());
        s.start(CardKind::TwentyFive, PrizeType::LineOrColumn);
        s.draws({1, 2, 3, 4});
        QVERIFY(s.memo().isEmpty());
        ScoringResult result = s.draws({7});
        QVERIFY(!result.newWinner);
        QVERIFY(s.memo().contains("1 coluna(s) faltando 1 pedra."));

        result = s.draws({5});
        QVERIFY(result.newWinner && !result.fullCardWon);
        QCOMPARE(s.memo(), QStringList{"CAR " + mark(77).trimmed() + " COLUNA B Lote:3   Seq:1 "});
        s.draws({12, 17, 22});
        QVERIFY(s.memo().contains("CAR " + mark(77).trimmed() + " LINHA 2 Lote:3   Seq:1 "));
        const QString digit = checkDigit(qint64(77));
        QCOMPARE(s.winnerRows(), (QStringList{"77 " + digit + " Coluna B 6 [0003][001]",
                                              "77 " + digit + " Linha 2 9 [0003][001]"}));
    }

    // Many random registers and ball orders, with take-backs, damaged faces and cards sharing a
    // face: after every ball the engine says exactly what the literal steps say, its account of the
    // winner lines that came and went matches the literal memos', and its working tables end as the
    // literal ones.
    // The rounds compare what the engine says with the literal steps, not what reaches the disk: past
    // the first few, their files are kept in memory, where the register's and the tables' syncs cost
    // nothing.
    void theEngineAgreesWithTheLiteralSteps()
    {
        constexpr int kRoundsOnDisk = 3;
        for (int round = 0; round < 60; ++round) {
            Scoring s(true, round < kRoundsOnDisk ? TestFolder::Place::Disk : TestFolder::Place::Memory);
            const int cards = Random::between(2, 60);
            std::string shared = randomFace();
            for (int i = 0; i < cards; ++i) {
                std::string face = Random::between(0, 3) == 0 ? shared : randomFace();
                if (Random::between(0, 10) == 0)
                    face[size_t(2 * Random::between(0, 24))] = 'x'; // a damaged number
                if (Random::between(0, 10) == 0)
                    face.replace(0, 2, face.substr(2, 2)); // the same number twice
                const int numero = Random::between(1, 999'999);
                std::optional<int> lote, lan;
                if (Random::between(0, 1)) {
                    lote = Random::between(1, 20'000);
                    if (Random::between(0, 2))
                        lan = Random::between(1, 2'000);
                }
                if (!s.cards.contains(numero))
                    s.add({numero, lote, lan}, face);
            }
            const CardKind kinds[] = {CardKind::Fifteen, CardKind::Twenty, CardKind::TwentyFive,
                                      CardKind::Five};
            const CardKind kind = kinds[Random::between(0, 3)];
            const PrizeType prizes[] = {PrizeType::FullCard, PrizeType::Line, PrizeType::Column,
                                        PrizeType::LineOrColumn};
            s.start(kind, kind == CardKind::TwentyFive ? prizes[Random::between(0, 3)] : PrizeType::FullCard);
            LiteralPass literal(s.draw, s.cards.index());
            literal.newDraw();
            QList<int> balls = range(1, 75);
            Random::shuffle(balls);
            QStringList winnerLinesBefore;
            for (int step = 0; step < 75; ++step) {
                const int ball = Random::between(0, 12) == 0 && step > 0 ? balls[Random::between(0, step - 1)]
                                                                         : balls[step];
                s.draw.toggleBall(ball);
                const LiteralResult literalPass = literal.run();
                const ScoringResult &expected = literalPass.result;
                const ScoringResult actual = s.pass.run();
                const QString where = QStringLiteral("rodada %1, passo %2").arg(round).arg(step);
                const QStringList memo = s.memo();
                QVERIFY2(memo == literalPass.memo,
                         qPrintable(where + "\n" + memo.join('\n') + "\n--\n" + literalPass.memo.join('\n')));
                const QStringList winnerLines = winnerLinesOf(literalPass.memo);
                QVERIFY2(changesOf(s.pass.memo()) == differences(winnerLinesBefore, winnerLines),
                         qPrintable(where));
                winnerLinesBefore = winnerLines;
                QVERIFY2(actual.oneAwayCount == expected.oneAwayCount, qPrintable(where));
                QVERIFY2(actual.completionCount == expected.completionCount, qPrintable(where));
                QVERIFY2(actual.newWinner == expected.newWinner &&
                             actual.fullCardWon == expected.fullCardWon && actual.summary == expected.summary,
                         qPrintable(where));
                QStringList fewest;
                for (const FewestPointsRow &row : s.pass.fewestPoints())
                    fewest << row.ordem() + ";" + row.mark();
                QVERIFY2(fewest == literal.fewestRows(), qPrintable(where));
            }
            QCOMPARE(s.winnerRows(), literal.winRows());
            const auto sorted = [](QStringList rows) {
                rows.sort();
                return rows;
            };
            if (s.draw.prizeType() == PrizeType::FullCard || kind != CardKind::TwentyFive) {
                QCOMPARE(sorted(s.tableRows(TableFiles::scoring())), sorted(literal.scoringRows()));
                const QStringList fewest = s.tableRows(TableFiles::fewestPoints());
                if (fewest == QStringList{"(ilegível)"}) // never written: the list was never kept
                    QVERIFY(literal.fewestRows().isEmpty());
                else
                    QCOMPARE(sorted(fewest), sorted(literal.fewestRows()));
            }
        }
    }

    // Card 1,000,000 is printed as 000000-3, and named so wherever the memo and the result sheet
    // name it: a player holding that card must hear it. It comes first in the fewest-points list and
    // keeps its lot in the summary although no card 0 exists.
    void cardOneMillionAsPrinted()
    {
        Scoring s;
        s.add({5, {}, {}}, faceOf({{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 5}}));
        s.add({9, {}, {}}, faceOf({{1, 1}, {7, 2}, {13, 3}, {19, 10}, {25, 11}}));
        s.add({1'000'000, 7, 2}, faceOf({{1, 1}, {7, 2}, {13, 3}, {19, 12}, {25, 13}}));
        s.start(CardKind::Five);
        s.draws({1, 2, 3, 4}); // two cards lack two numbers: the list is kept from the next ball on
        s.draws({5});
        QCOMPARE(s.memo().last(), "MenosPontos(3):000000-3  Lote:7   Seq:2 " + mark(9));
        const std::vector<FewestPointsRow> sheet = s.pass.fewestPoints(); // the winner, then the others
        QCOMPARE(sheet.size(), size_t(3));
        QCOMPARE(sheet[1].mark(), QString("000000-3"));
        QCOMPARE(s.tableRows(TableFiles::fewestPoints())[1], "CARTELAS COM MENOS PONTOS(3):;000000-3");

        s.draws({12, 13}); // now card 1,000,000 is full too
        QVERIFY(s.memo().contains("      Bateu:000000-3  Lote:7   Seq:2 "));
        QCOMPARE(s.winnerRows().last(), "1000000 3 5 dezenas 7 [0007][002]");
    }

    void aSingleSoldCardWinsWithoutASummary()
    {
        Scoring s;
        std::map<int, int> diagonal{{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 5}};
        s.add({5, {}, {}}, faceOf(diagonal));
        s.start(CardKind::Five);
        const ScoringResult result = s.draws({1, 2, 3, 4, 5});
        QVERIFY(result.newWinner && !result.summary);
        QCOMPARE(s.memo().last(), "      Bateu:" + mark(5));
    }

    // A ball taken back takes its winners off the memo, and says which lines went; their wins stay
    // recorded, and the ball called again brings the lines back without a second win.
    void aBallTakenBackTakesItsWinnerLinesAway()
    {
        Scoring s;
        s.add({5, 2, 1}, faceOf({{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 5}}));
        s.add({6, {}, {}}, randomFace());
        s.start(CardKind::Five);
        s.draws({1, 2, 3, 4, 5});
        const QString bateu = "      Bateu:" + mark(5) + "Lote:2   Seq:1 ";
        QCOMPARE(changesOf(s.pass.memo()), QStringList{"+" + bateu});

        const ScoringResult takenBack = s.draws({3});
        QVERIFY(!takenBack.fullCardWon && !takenBack.newWinner);
        QVERIFY(!s.memo().contains(bateu));
        QCOMPARE(changesOf(s.pass.memo()), QStringList{"-" + bateu});
        QCOMPARE(s.winnerRows().size(), 1);

        const ScoringResult again = s.draws({3});
        QVERIFY(again.fullCardWon && !again.newWinner);
        QCOMPARE(changesOf(s.pass.memo()), QStringList{"+" + bateu});
        QCOMPARE(s.winnerRows().size(), 1);
        s.draws({20}); // a ball that completes nothing changes no winner line
        QVERIFY(s.pass.memo().changes().empty());
        QVERIFY(s.memo().contains(bateu));
    }

    // A draw taken up after the program stopped knows the wins its table holds: a card that won
    // before is listed again but not recorded again.
    void aResumedDrawDoesNotRecordAWinTwice()
    {
        Scoring s;
        s.add({5, {}, {}}, faceOf({{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 5}}));
        s.add({8, {}, {}}, faceOf({{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 6}}));
        s.start(CardKind::Five);
        QVERIFY(s.draws({1, 2, 3, 4, 5}).newWinner);

        DrawRecord record{CardKind::Five, 0, PrizeType::FullCard, DrawMode::Manual, {}};
        for (int ball : {1, 2, 3, 4, 5})
            record.steps << DrawStep{ball, false};
        s.draw.resume(record, s.cards.inNumberOrder(), s.bank);
        QCOMPARE(s.pass.wins().size(), size_t(1));
        QVERIFY(!s.pass.run().newWinner);
        QVERIFY(s.memo().contains("      Bateu:" + mark(5)));
        QVERIFY(s.draws({6}).newWinner); // card 8 is new
        QCOMPARE(s.winnerRows(),
                 (QStringList{"5 " + QString(checkDigit(qint64(5))) + " 5 dezenas 5 [    ][   ]",
                              "8 " + QString(checkDigit(qint64(8))) + " 5 dezenas 6 [    ][   ]"}));
    }

    // The wins as the winners table orders them (by balls, then type text, then card number) come
    // out of the engine in the same order as the table gives them back.
    void winsComeInTheWinnersTablesOrder()
    {
        for (int round = 0; round < 5; ++round) {
            Scoring s(false);
            for (int i = 0; i < 60; ++i) {
                const int numero = Random::between(1, 1'000'000);
                if (!s.cards.contains(numero))
                    s.add({numero, Random::between(1, 9), {}}, randomFace());
            }
            s.start(CardKind::TwentyFive, PrizeType::LineOrColumn);
            QList<int> balls = range(1, 75);
            Random::shuffle(balls);
            for (int ball : balls.mid(0, 55))
                s.draws({ball});

            QStringList engine;
            s.pass.wins().forEachInTableOrder([&engine](const WinnerRow &win) {
                engine << QStringLiteral("%1 %2 %3 %4 [%5][%6]")
                              .arg(win.numero)
                              .arg(win.digito, win.tipo)
                              .arg(win.pedras)
                              .arg(win.lote, win.lan);
            });
            LocalTable table(s.dir.folder(), TableFiles::winners().fileName);
            table.setOrdering(TableFiles::winners().ordering);
            QVERIFY(table.open(LocalTable::Access::ReadOnly));
            QStringList ordered;
            for (table.first(); !table.eof(); table.next())
                ordered << QStringLiteral("%1 %2 %3 %4 [%5][%6]")
                               .arg(table.field("Numero").toString(), table.field("Digito").toString(),
                                    table.field("Tipo").toString(), table.field("Pedras").toString(),
                                    table.field("Lote").toString(), table.field("Lan").toString());
            QVERIFY(ordered.size() > 20); // enough wins, of several types and ball counts, to order
            QCOMPARE(engine, ordered);
        }
    }

    // The memo's rows for the draw panel: the winner lines one row each, the lines around them
    // wrapped at blanks to the width shown, and a notice in place of the memo until the next pass.
    void theMemoModelWrapsTheLinesAroundTheWinners()
    {
        Scoring s(false);
        const std::map<int, int> diagonal{{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 5}};
        s.add({1, 4, 12}, faceOf(diagonal));
        s.add({2, {}, {}}, faceOf(diagonal));
        s.add({3, {}, {}}, faceOf({{1, 1}, {7, 2}, {13, 3}, {19, 40}, {25, 41}})); // keeps the list
        for (int numero = 10; numero < 30; ++numero) // twenty cards that lack the whole diagonal
            s.add({numero, 3, {}}, faceOf({}));
        s.start(CardKind::Five);
        s.draws({1, 2, 3, 4});
        s.draws({5});
        const QStringList lines = s.memo();
        const QString summary = lines.last();
        QVERIFY(summary.size() > 200);

        ScoringMemoModel model(s.pass);
        const auto rows = [&model] {
            QStringList texts;
            for (int row = 0; row < model.rowCount(); ++row)
                texts << model.data(model.index(row)).toString();
            return texts;
        };
        QCOMPARE(rows(), lines); // no width given: nothing wrapped

        const int columns = s.pass.memo().widestWinnerLine();
        model.setWrapColumns(columns);
        const QStringList wrapped = rows();
        QCOMPARE(wrapped.mid(0, lines.size() - 1), lines.mid(0, lines.size() - 1));
        const QStringList summaryRows = wrapped.mid(lines.size() - 1);
        QVERIFY(summaryRows.size() > 1);
        QCOMPARE(summaryRows.join(QString()), summary);
        for (const QString &row : summaryRows) {
            QVERIFY2(row.size() <= columns, qPrintable(row));
            QVERIFY2(row == summaryRows.last() || row.endsWith(' '), qPrintable(row)); // cut at a blank
        }

        model.showNotice({"Aguarde preparação do sorteio"});
        QCOMPARE(rows(), QStringList{"Aguarde preparação do sorteio"});
        s.draws({6});
        QCOMPARE(rows().size(), s.memo().size() + summaryRows.size() - 1); // the pass's memo again
    }
};

QTEST_GUILESS_MAIN(TestScoringPass)
#include "tst_scoringpass.moc"
