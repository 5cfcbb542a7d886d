/*
 * Unit tests of the draw's state. A Fixture registers cards in a RegisterIndex and gives each one
 * the counting face in a CardBank, and CompetingList and DrawState are then built from the
 * register, in number order, together with that bank. The tests check each competing card's
 * fixed-width entry text, manual toggling and its signals, a full electronic draw and how its
 * picks spread, prize types per card kind, the steps replay refuses, and resuming from a
 * DrawRecord. init reseeds Random before every test, so electronic picks repeat from run to run.
 */
#include "carddata/CardBank.h"
#include "draw/DrawState.h"
#include "platform/Random.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

// A face whose numbers are easy to recognise: position p holds the number p, column by column.
std::string countingFace()
{
    // Each test compares the first 50 characters of an entry text with this string, so each of the
    // 25 positions takes two characters: position 11, for example, sits at characters 20 and 21.
    std::string face;
    for (int position = 1; position <= 25; ++position)
        face += Balls::twoDigit(position).toStdString();
    return face;
}

// Keeps the register and the bank in step: every entry given to the constructor is added to cards
// and gets the counting face under its numero. Tests can still change either one directly
// afterwards.
struct Fixture
{
    RegisterIndex cards;
    CardBank bank;

    Fixture(std::initializer_list<RegisterEntry> entries)
    {
        for (const RegisterEntry &entry : entries) {
            cards.add(entry);
            // A later setFace for the same number replaces this face, and
            // everyRegisteredCardCompetesInNumberOrder relies on that when it damages faces.
            bank.setFace(entry.numero, countingFace());
        }
    }
};

} // namespace

// Registers the value types with Qt's meta-type system, so data tables can carry them as columns
// and QFETCH can read them back.
Q_DECLARE_METATYPE(RegisterEntry)
Q_DECLARE_METATYPE(DrawStep)

class TestDrawState : public QObject
{
    Q_OBJECT

private slots:
    // A fixed seed makes chooseUndrawnBall give the same sequence on every run, so the full-draw
    // and uniformity checks are reproducible.
    void init() { Random::useSeedForTests(2026); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // Each row pairs an entry with the 13 characters expected after the 50-character face, so
    // kEntryTextLength must be 63. The rows show six digits of the number, four of the lot and
    // three of the launch. The launch is printed only when a lot is present, and a missing field
    // is left blank.
    void entriesCarryNumberLotAndLaunch_data()
    {
        QTest::addColumn<RegisterEntry>("entry");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("lot and launch") << RegisterEntry{45, 7, 3} << QByteArray("0000450007003");
        QTest::newRow("direct validation") << RegisterEntry{45, {}, {}} << QByteArray("000045       ");
        QTest::newRow("lot without launch") << RegisterEntry{45, 7, {}} << QByteArray("0000450007   ");
        QTest::newRow("launch without lot") << RegisterEntry{45, {}, 3} << QByteArray("000045       ");
        // Only the last digits are kept: lot 123456 prints as 3456 and launch 1234 prints as 234.
        QTest::newRow("long lot keeps its last digits")
            << RegisterEntry{12, 123456, 1234} << QByteArray("0000123456234");
        // The printed number keeps six digits, so 1,000,000 prints as 000000; the check at the end
        // shows that numero itself is unchanged.
        QTest::newRow("card 1,000,000") << RegisterEntry{1'000'000, 1, 1} << QByteArray("0000000001001");
    }
    void entriesCarryNumberLotAndLaunch()
    {
        QFETCH(RegisterEntry, entry);
        QFETCH(QByteArray, tail);
        Fixture fixture{entry};
        CompetingList list;
        // build reads the register's numbers in order and looks up each face in the bank.
        list.build(fixture.cards.inNumberOrder(), fixture.bank);
        QCOMPARE(list.count(), 1);
        const QByteArray text = CompetingList::entryText(list.at(0));
        QCOMPARE(text.size(), CompetingList::kEntryTextLength);
        QCOMPARE(text.left(50), QByteArray(countingFace().c_str()));
        QCOMPARE(text.mid(50), tail);
        QCOMPARE(list.at(0).numero, entry.numero); // the printed field wraps, the number does not
    }

    void everyRegisteredCardCompetesInNumberOrder()
    {
        Fixture fixture{{1'000'000, {}, {}}, {3, 1, 1}, {999'999, {}, {}}, {1, {}, {}}};
        fixture.bank.setFace(3, "12345"); // a damaged, short face: the rest of it is no number
        std::string spoilt = countingFace();
        spoilt[20] = 'x'; // a whole face with one number spoilt: only that number is lost
        fixture.bank.setFace(1, spoilt);
        fixture.cards.add({9'500, {}, {}}); // registered, but the bank holds no face for it
        CompetingList list;
        list.build(fixture.cards.inNumberOrder(), fixture.bank);
        QList<int> numbers;
        for (const CompetingCard &card : list)
            numbers << card.numero;
        // The order is numeric, not the order of insertion, and card 9,500 still competes without
        // a face.
        QCOMPARE(numbers, (QList<int>{1, 3, 9'500, 999'999, 1'000'000}));
        QByteArray spoiltRead(countingFace().c_str());
        // Position 11 has one spoilt character, so both its characters read as 00 while every
        // other position keeps its value.
        spoiltRead.replace(20, 2, "00");
        QCOMPARE(CompetingList::entryText(list.at(0)).left(50), spoiltRead);
        // The short face 12345 yields 12 and 34 for positions 1 and 2; the lone fifth character
        // makes no whole number, so it and everything after it read as zeros.
        QCOMPARE(CompetingList::entryText(list.at(1)).left(50), QByteArray("1234") + QByteArray(46, '0'));
        // With no face in the bank, all 25 positions of card 9,500 read 00.
        QCOMPARE(CompetingList::entryText(list.at(2)).left(50), QByteArray(50, '0'));

        fixture.cards.remove(999'999);
        list.build(fixture.cards.inNumberOrder(), fixture.bank); // a new draw forgets the old list
        // Five cards less the removed one leaves four, with 1,000,000 now last at index 3.
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.at(3).numero, 1'000'000);
    }

    void manualBallsComeAndGoBack()
    {
        Fixture fixture{{45, 7, 3}};
        DrawState draw;
        QSignalSpy entered(&draw, &DrawState::ballEntered), takenBack(&draw, &DrawState::ballTakenBack);
        draw.start(DrawMode::Manual, fixture.cards.inNumberOrder(), fixture.bank);
        QCOMPARE(draw.competingCount(), 1);

        // The first toggle enters the ball, with the taken-back flag false, and the second takes
        // it back, with the flag true. Each toggle emits its own signal once.
        QCOMPARE(draw.toggleBall(7), (DrawStep{7, false}));
        QVERIFY(draw.isDrawn(7));
        QCOMPARE(draw.orderText(), QStringLiteral("Ordem do sorteio:07 "));
        QCOMPARE(draw.toggleBall(7), (DrawStep{7, true}));
        QVERIFY(!draw.isDrawn(7));
        QCOMPARE(draw.drawnCount(), 0);
        // The order text keeps the whole history: a taken-back ball appears again with a minus
        // sign instead of being erased.
        QCOMPARE(draw.orderText(), QStringLiteral("Ordem do sorteio:07 -07 "));
        QCOMPARE(entered.count(), 1);
        QCOMPARE(takenBack.count(), 1);

        for (int ball : {5, 9, 33})
            draw.toggleBall(ball);
        draw.toggleBall(33);
        // After entering 5, 9 and 33 and taking 33 back, lastBalls lists the balls still drawn,
        // newest first: 9, then 5.
        QCOMPARE(draw.lastBalls(), (QList<int>{9, 5}));
        QCOMPARE(draw.drawnCount(), 2);

        // A number outside the ball range gives a step with ball 0 and changes nothing.
        for (int outside : {0, 76, -12})
            QCOMPARE(draw.toggleBall(outside).ball, 0);
        QCOMPARE(draw.drawnCount(), 2);
    }

    void aFullElectronicDrawPicksEveryBallOnce()
    {
        Fixture fixture{{1, {}, {}}};
        DrawState draw;
        draw.start(DrawMode::Electronic, fixture.cards.inNumberOrder(), fixture.bank);
        std::set<int> picked;
        QList<int> order;
        while (draw.drawnCount() < Balls::kCount) {
            // chooseUndrawnBall only proposes a ball; it counts as drawn only once enterBall
            // accepts it.
            const int ball = draw.chooseUndrawnBall();
            QVERIFY(Balls::isBall(ball));
            QVERIFY(!draw.isDrawn(ball));
            if (draw.drawnCount() == Balls::kCount - 1) { // the last pick can only be the ball left
                for (int other = 1; other <= Balls::kCount; ++other)
                    QCOMPARE(draw.isDrawn(other), other != ball);
            }
            QVERIFY(draw.enterBall(ball));
            picked.insert(ball);
            order << ball;
            // After six balls, lastBalls holds exactly those six, newest first; the seventh ball
            // pushes the first one out.
            if (order.size() == 6)
                QCOMPARE(draw.lastBalls(),
                         (QList<int>{order[5], order[4], order[3], order[2], order[1], order[0]}));
            if (order.size() == 7)
                QVERIFY(!draw.lastBalls().contains(order[0]));
        }
        QCOMPARE(int(picked.size()), Balls::kCount);
        // With every ball drawn, chooseUndrawnBall returns 0.
        QCOMPARE(draw.chooseUndrawnBall(), 0);
        QVERIFY(!draw.enterBall(order.first())); // a ball counts once
    }

    // Every ball left in the cage is equally likely: the picks of many fresh draws, with some balls
    // already out, spread evenly over the others.
    void picksAreUniformOverTheBallsLeft()
    {
        Fixture fixture{{1, {}, {}}};
        DrawState draw;
        draw.start(DrawMode::Electronic, fixture.cards.inNumberOrder(), fixture.bank);
        // Entering balls 1 to 70 leaves five in the cage. Picks are never entered, so all 50,000
        // picks come from those same five, and each should appear about 10,000 times.
        for (int ball = 1; ball <= 70; ++ball)
            draw.enterBall(ball);
        // Indexed by ball number, so slot 0 is for no ball; a pick of 0 would be counted there and
        // fail the final sum.
        std::array<int, Balls::kCount + 1> seen{};
        const int picks = 50'000;
        for (int i = 0; i < picks; ++i)
            ++seen[size_t(draw.chooseUndrawnBall())];
        // The tolerance is picks / 50 = 1,000, so each count must fall strictly between 9,000 and
        // 11,000.
        for (int ball = 71; ball <= 75; ++ball)
            QVERIFY2(std::abs(seen[size_t(ball)] - picks / 5) < picks / 50,
                     qPrintable(QString::number(ball)));
        QCOMPARE(std::accumulate(seen.begin(), seen.begin() + 71, 0), 0);
    }

    void prizeTypesFollowTheCardKind()
    {
        DrawState draw;
        QVERIFY(draw.setPrizeType(PrizeType::Line)); // 25 numbers when the program starts
        // Confirming the twenty kind with a kit of 12 resets the prize to a full card, and the
        // line-based prizes are then refused.
        draw.confirmDrawType(CardKind::Twenty, 12);
        QCOMPARE(draw.prizeType(), PrizeType::FullCard); // a confirmation starts from a full card
        QCOMPARE(draw.kitSize(), 12);
        for (PrizeType prize : {PrizeType::Line, PrizeType::Column, PrizeType::LineOrColumn})
            QVERIFY(!draw.setPrizeType(prize));
        QCOMPARE(draw.prizeType(), PrizeType::FullCard);

        // countedCells holds 25 flags, at index p - 1 for position p; for the five kind, the
        // counted positions form the diagonal.
        const CountedCells diagonal = countedCells(CardKind::Five);
        QList<int> positions;
        for (int p = 1; p <= 25; ++p) {
            if (diagonal[size_t(p - 1)])
                positions << p;
        }
        QCOMPARE(positions, (QList<int>{1, 7, 13, 19, 25}));
        const CountedCells fifteen = countedCells(CardKind::Fifteen);
        QCOMPARE(std::count(fifteen.begin(), fifteen.end(), true), 15);
        QVERIFY(!fifteen[3] && fifteen[2]); // row 4 of B out, row 3 in
    }

    // Each row is a recorded sequence of steps and a fragment the error must contain. An empty
    // fragment marks a record that must replay, and error.contains of an empty string always
    // holds.
    void replayRefusesStepsThatCannotHaveHappened_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<DrawStep>>("steps");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ball twice") << int(DrawMode::Manual) << QList<DrawStep>{{7, false}, {7, false}}
                                    << "de novo a pedra 7";
        QTest::newRow("take-back of a ball not drawn")
            << int(DrawMode::Manual) << QList<DrawStep>{{7, false}, {8, true}} << "não estava sorteada";
        QTest::newRow("take-back in an electronic draw")
            << int(DrawMode::Electronic) << QList<DrawStep>{{7, false}, {7, true}} << "eletrônico";
        QTest::newRow("no such ball") << int(DrawMode::Manual) << QList<DrawStep>{{76, false}} << "1 a 75";
        // Entering, taking back and entering the same ball again is a valid manual history.
        QTest::newRow("a sound record")
            << int(DrawMode::Manual) << QList<DrawStep>{{7, false}, {7, true}, {7, false}} << "";
    }
    void replayRefusesStepsThatCannotHaveHappened()
    {
        QFETCH(int, mode);
        QFETCH(QList<DrawStep>, steps);
        QFETCH(QString, reason);
        DrawRecord record;
        record.mode = DrawMode(mode);
        record.steps = steps;
        std::array<bool, Balls::kCount + 1> drawn;
        QString error;
        // replay returns true only for the sound record, and it writes its message through error.
        QCOMPARE(DrawState::replay(record, &drawn, &error), reason.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void aResumedDrawStandsAsItWas()
    {
        Fixture fixture{{45, 7, 3}, {46, {}, {}}};
        DrawRecord record;
        record.kind = CardKind::TwentyFive;
        record.kitSize = 25;
        record.prize = PrizeType::Column;
        // Entering 5, 9 and 33, taking 33 back and entering 70 leaves three balls drawn: 5, 9 and
        // 70.
        record.steps = {{5, false}, {9, false}, {33, false}, {33, true}, {70, false}};
        DrawState draw;
        QSignalSpy started(&draw, &DrawState::drawStarted);
        draw.resume(record, fixture.cards.inNumberOrder(), fixture.bank);
        QCOMPARE(started.count(), 0); // a resumed draw is not a new one: nothing is emptied
        QCOMPARE(draw.drawnCount(), 3);
        QCOMPARE(draw.orderText(), QStringLiteral("Ordem do sorteio:05 09 33 -33 70 "));
        // lastBalls leaves out the taken-back 33, while the order text above still shows it.
        QCOMPARE(draw.lastBalls(), (QList<int>{70, 9, 5}));
        QCOMPARE(draw.prizeType(), PrizeType::Column);
        QCOMPARE(draw.kitSize(), 25);
        QCOMPARE(draw.competingCount(), 2);
        QVERIFY(draw.isRunning());
    }
};

// Runs the tests under a QCoreApplication, since no widgets are needed; the moc include supplies
// the meta-object code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestDrawState)
#include "tst_drawstate.moc"
