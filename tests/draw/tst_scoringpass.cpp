#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/tables/TableFiles.h"
#include "draw/ScoringPass.h"
#include "platform/Random.h"
#include "validation/ValidationRegister.h"

#include <QTest>

#include <map>

namespace {

// A face whose counted numbers are chosen by the test; every other position holds a number no
// test draws (76 to 99 are never balls).
std::string faceOf(const std::map<int, int> &numberAtPosition)
{
    std::string face;
    for (int position = 1; position <= 25; ++position) {
        const auto it = numberAtPosition.find(position);
        face += Balls::TwoDigit(it != numberAtPosition.end() ? it->second : 75 + position % 25).toStdString();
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
            face += Balls::TwoDigit(numbers[row]).toStdString();
    }
    return face;
}

// The draw of a test: its register on disk, its bank, its winners table and the pass.
struct Scoring
{
    TestFolder dir;
    CardBank bank;
    ValidationRegister cards{dir.folder()};
    LocalTable winners{dir.folder(), TableFiles::winners().fileName, LocalTable::WriteMode::EachPost};
    DrawState draw;
    ScoringPass pass{draw, cards, winners};

    Scoring()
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
    const QString text = SixDigitField(numero);
    return text + "-" + CheckDigit(text) + "  ";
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
        QVERIFY(s.draws(range(1, 13)).memo.isEmpty()); // below the start value nothing is listed

        const ScoringResult won = s.draws({14, 15});
        QVERIFY(won.fullCardWon && won.newWinner);
        QVERIFY(won.summary); // two sold cards: the summary closes the memo
        QVERIFY2(won.memo.last().startsWith("MenosPontos("), qPrintable(won.memo.last()));
        QVERIFY(won.memo.contains("      Bateu:" + mark(123) + "Lote:4   Seq:9 "));
        QCOMPARE(s.winnerRows(), QStringList{"123 6 15 dezenas 15 [0004][009]"});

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
        QCOMPARE(result.memo, QStringList{" 24     2   " + mark(10) + mark(20)});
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
        const ScoringResult result = s.draws(range(1, 16) + range(30, 32));
        QCOMPARE(result.memo.size(), lines);
        QString header = QStringLiteral(" 16     %1 ").arg(QString::number(cards), -3);
        if (cards <= 15)
            header += mark(1) + mark(2) + mark(3);
        QCOMPARE(result.memo.first(), header);
        if (cards == 4)
            QCOMPARE(result.memo[1], QString(12, ' ') + mark(4));
        if (cards == 15)
            QCOMPARE(result.memo[4], QString(12, ' ') + mark(13) + mark(14) + mark(15));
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
        QVERIFY(s.draws({1, 2, 3, 4}).memo.isEmpty());
        ScoringResult result = s.draws({7});
        QVERIFY(!result.newWinner);
        QVERIFY(result.memo.contains("1 coluna(s) faltando 1 pedra."));

        result = s.draws({5});
        QVERIFY(result.newWinner && !result.fullCardWon);
        QCOMPARE(result.memo, QStringList{"CAR " + mark(77).trimmed() + " COLUNA B Lote:3   Seq:1 "});
        result = s.draws({12, 17, 22});
        QVERIFY(result.memo.contains("CAR " + mark(77).trimmed() + " LINHA 2 Lote:3   Seq:1 "));
        const QString digit = CheckDigit(qint64(77));
        QCOMPARE(s.winnerRows(), (QStringList{"77 " + digit + " Coluna B 6 [0003][001]",
                                              "77 " + digit + " Linha 2 9 [0003][001]"}));
    }

    void aSingleSoldCardWinsWithoutASummary()
    {
        Scoring s;
        std::map<int, int> diagonal{{1, 1}, {7, 2}, {13, 3}, {19, 4}, {25, 5}};
        s.add({5, {}, {}}, faceOf(diagonal));
        s.start(CardKind::Five);
        const ScoringResult result = s.draws({1, 2, 3, 4, 5});
        QVERIFY(result.newWinner && !result.summary);
        QCOMPARE(result.memo.last(), "      Bateu:" + mark(5));
    }
};

QTEST_GUILESS_MAIN(TestScoringPass)
#include "tst_scoringpass.moc"
