/*
 * Checks the hall display model against draws driven through a DrawSession over a register of sold
 * cards, in the way the draw panel drives them. Each test builds a Hall fixture, then starts or
 * resumes a draw through the session and toggles or picks balls. It then reads from the model the
 * last and previous balls, the lit balls, the counts, the winner banner and the texts. Every
 * change to the draw goes through the session, so each check also shows that the model follows the
 * session's changes.
 */
#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "draw/DrawSession.h"
#include "draw/HallDisplayModel.h"
#include "platform/Random.h"
#include "validation/ValidationRegister.h"

#include <QSignalSpy>
#include <QTest>

#include <set>

// Lets QTest data columns and QFETCH carry QList<int> values.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// A face whose diagonal (the five numbers of a five-number draw) is given; the other positions
// hold numbers that are never balls.
std::string diagonalFace(const QList<int> &diagonal)
{
    std::string face;
    for (int position = 1; position <= 25; ++position) {
        // Diagonal positions are 1, 7, 13, 19 and 25, where (position - 1) is a multiple of 6;
        // position 13 gives index 2, and position 2 gives -1.
        const int diagonalIndex = (position - 1) % 6 == 0 ? (position - 1) / 6 : -1;
        // Off-diagonal positions take 76 + position % 20, which runs from 76 to 95; position 20,
        // for one, gets 76.
        face +=
            Balls::twoDigit(diagonalIndex >= 0 ? diagonal[diagonalIndex] : 76 + position % 20).toStdString();
    }
    return face;
}

// A draw over two sold cards, acted on through the session the draw panel uses, and the hall's
// model.
struct Hall
{
    // Members are built in declaration order, and each later one takes an earlier one (the folder,
    // the draw, the scoring pass, the session), so they cannot be reordered.
    TestFolder dir;
    CardBank bank;
    ValidationRegister cards{dir.folder()};
    DrawState draw;
    ScoringPass scoring{draw, cards.index(), nullptr};
    DrawSession session{draw, scoring, cards.index(), bank};
    HallDisplayModel model{session};

    Hall()
    {
        QVERIFY(cards.open());
        // Cards 45 and 46 differ only in their first diagonal number, so once 17, 33, 49 and 65
        // are in, ball 1 completes 45 and ball 2 completes 46.
        const std::pair<int, QList<int>> sold[] = {{45, {1, 17, 33, 49, 65}}, {46, {2, 17, 33, 49, 65}}};
        for (const auto &[numero, diagonal] : sold) {
            QVERIFY(cards.insert({numero, {}, {}}));
            bank.setFace(numero, diagonalFace(diagonal));
        }
    }
    // A new draw: the one running, if any, ends first.
    void start(DrawMode mode, CardKind kind = CardKind::Five)
    {
        // Ending first lets start() follow a running draw, an ended one or none; its result is not
        // checked because there may be nothing to end.
        session.end();
        QVERIFY(session.confirmType(kind, 0).accepted());
        QVERIFY(session.start(mode).accepted());
    }
    void toggle(int ball) { QVERIFY(session.toggleBall(ball, BallEntry::Typed).accepted()); }
    std::set<int> lit() const
    {
        std::set<int> balls;
        // Reads the whole wall ball by ball, so the comparison covers balls that should be dark as
        // well as those that should be lit.
        for (int ball = 1; ball <= Balls::kCount; ++ball) {
            if (model.ballLit(ball))
                balls.insert(ball);
        }
        return balls;
    }
};

HallWinner winner(int numero, const char *type)
{
    // A six-digit field, a hyphen, then the check digit of the whole card number; for card
    // 1,000,000 the field is 000000, but the digit comes from 1000000.
    return {sixDigitField(numero) + QLatin1Char('-') + checkDigit(qint64(numero)), QString::fromLatin1(type)};
}

} // namespace

class TestHallDisplayModel : public QObject
{
    Q_OBJECT

private slots:
    // Restores system entropy after followsAWholeElectronicDraw seeded the generator, so later
    // code does not inherit the fixed sequence.
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // One manual draw: each row adds a step (a ball toggled, a second time taking it back) to those
    // of the rows before it and says what the hall shows after that step.
    void followsAManualDrawWithTakeBacks_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<int>>("previous");

        QList<int> steps;
        // Each row appends its ball to the shared steps list, so a row's data is every earlier
        // ball plus its own; for "seven" that is 7, 7, 12, 5, 9, 40, 61, 3, 75.
        const auto row = [&steps](const char *name, int ball, int last, const QList<int> &previous) {
            steps << ball;
            QTest::newRow(name) << steps << last << previous;
        };
        row("first ball", 7, 7, {});
        row("the only ball taken back", 7, 0, {});
        row("a ball", 12, 12, {});
        row("two", 5, 5, {12});
        row("three", 9, 9, {5, 12});
        row("four", 40, 40, {9, 5, 12});
        row("five", 61, 61, {40, 9, 5, 12});
        row("six", 3, 3, {61, 40, 9, 5, 12});
        // Seven balls are in and 12 is the oldest, but previousBalls holds only the five before
        // the last.
        row("seven: the oldest leaves the row", 75, 75, {3, 61, 40, 9, 5});
        // Taking 75 back makes 3 the last ball and brings 12 back as the fifth previous ball.
        row("the last ball taken back", 75, 3, {61, 40, 9, 5, 12});
        row("a middle ball taken back", 9, 3, {61, 40, 5, 12});
        row("a ball taken back and entered again is the newest", 9, 9, {3, 61, 40, 5, 12});
        row("the oldest ball taken back", 12, 9, {3, 61, 40, 5});
    }
    void followsAManualDrawWithTakeBacks()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, last);
        QFETCH(QList<int>, previous);

        Hall hall;
        hall.start(DrawMode::Manual);
        std::set<int> drawn;
        // All but the final step are replayed before the spy exists, and the expected drawn set is
        // kept by toggling: erase fails for a new ball, which is then inserted.
        for (int ball : steps.mid(0, steps.size() - 1)) {
            hall.toggle(ball);
            if (!drawn.erase(ball))
                drawn.insert(ball);
        }
        // The spy is attached just before the final step, so only that toggle's signal counts.
        QSignalSpy changed(&hall.model, &HallDisplayModel::changed);
        hall.toggle(steps.last());
        if (!drawn.erase(steps.last()))
            drawn.insert(steps.last());

        QVERIFY(!changed.isEmpty()); // the window repaints at once
        QCOMPARE(hall.model.lastBall(), last);
        QCOMPARE(hall.model.previousBalls(), previous);
        QCOMPARE(hall.lit(), drawn);
        QCOMPARE(hall.model.drawnCount(), int(drawn.size()));
        QCOMPARE(hall.model.leftCount(), Balls::kCount - int(drawn.size()));
    }

    void followsAWholeElectronicDraw()
    {
        // A fixed seed makes the pick order repeatable.
        Random::useSeedForTests(11);
        Hall hall;
        hall.start(DrawMode::Electronic, CardKind::TwentyFive);
        QList<int> picked;
        for (int pick = 1; pick <= Balls::kCount; ++pick) {
            const DrawOutcome picking = hall.session.pickBall();
            QVERIFY(picking.accepted());
            const int ball = picking.step.ball;
            QVERIFY(hall.model.ballLit(ball));
            QCOMPARE(hall.model.lastBall(), ball);
            QList<int> previous;
            // The expected previous balls are the earlier picks, newest first, at most five; on
            // the first pick the list is empty.
            for (int i = int(picked.size()) - 1; i >= 0 && previous.size() < 5; --i)
                previous << picked[i];
            QCOMPARE(hall.model.previousBalls(), previous);
            picked << ball;
            QCOMPARE(int(hall.lit().size()), pick);
            QCOMPARE(hall.model.leftCount(), Balls::kCount - pick);
        }
        QVERIFY(hall.session.end().accepted());
        QCOMPARE(hall.model.statusText(), QString("Sorteio encerrado"));
        QCOMPARE(int(hall.lit().size()), Balls::kCount); // an ended draw stays on the wall

        // The new manual draw must clear the wall, the last ball, the previous balls and the
        // counts that the ended draw left shown.
        hall.start(DrawMode::Manual);
        QCOMPARE(hall.model.statusText(), QString("Sorteio em andamento"));
        QVERIFY(hall.lit().empty());
        QCOMPARE(hall.model.lastBall(), 0);
        QVERIFY(hall.model.previousBalls().isEmpty());
        QCOMPARE(hall.model.leftCount(), Balls::kCount);
    }

    void newWinnersAreShownUntilTheDrawMovesOn()
    {
        Hall hall;
        hall.start(DrawMode::Manual);
        for (int ball : {17, 33, 49, 65})
            hall.toggle(ball);
        QVERIFY(hall.model.newWinners().isEmpty());
        // Ball 1 completes card 45's diagonal, while card 46 still lacks 2.
        hall.toggle(1);
        QCOMPARE(hall.model.newWinners(), QList<HallWinner>{winner(45, "5 dezenas")});
        // A further ball, even one that completes nothing, clears the banner.
        hall.toggle(20);
        QVERIFY(hall.model.newWinners().isEmpty());

        hall.toggle(1); // taken back: the win stays recorded, the banner goes
        QVERIFY(hall.model.newWinners().isEmpty());
        hall.toggle(1); // a card wins once: no new banner for it
        QVERIFY(hall.model.newWinners().isEmpty());
        // Card 46 now has 2, 17, 33, 49 and 65.
        hall.toggle(2);
        QCOMPARE(hall.model.newWinners(), QList<HallWinner>{winner(46, "5 dezenas")});

        hall.start(DrawMode::Manual);
        QVERIFY(hall.model.newWinners().isEmpty());
        for (int ball : {1, 2, 17, 33, 49})
            hall.toggle(ball);
        // Both cards are listed in a single banner, card 45 first.
        hall.toggle(65); // both complete in the same pass
        QCOMPARE(hall.model.newWinners(),
                 (QList<HallWinner>{winner(45, "5 dezenas"), winner(46, "5 dezenas")}));
    }

    // The hall calls card 1,000,000 as its sheet prints it: the check digit of 1000000, not of its
    // six zeros.
    void theLastCardIsAnnouncedAsPrinted()
    {
        Hall hall;
        QVERIFY(hall.cards.insert({1'000'000, {}, {}}));
        // Ball 3 completes only this card, because cards 45 and 46 need 1 and 2.
        hall.bank.setFace(1'000'000, diagonalFace({3, 17, 33, 49, 65}));
        hall.start(DrawMode::Manual);
        for (int ball : {3, 17, 33, 49, 65})
            hall.toggle(ball);
        QCOMPARE(hall.model.newWinners(), (QList<HallWinner>{{"000000-3", "5 dezenas"}}));
    }

    // A line prize can bring a million winners at one ball: the hall keeps the first hundred to
    // name and counts the rest.
    void manyNewWinnersAreNamedUpToAHundredAndCounted()
    {
        Hall hall;
        // All 150 cards share one face, so they all complete at ball 3.
        for (int numero = 100; numero < 250; ++numero) {
            QVERIFY(hall.cards.insert({numero, {}, {}}));
            hall.bank.setFace(numero, diagonalFace({3, 17, 33, 49, 65}));
        }
        hall.start(DrawMode::Manual);
        for (int ball : {17, 33, 49, 65, 3})
            hall.toggle(ball);
        QCOMPARE(hall.model.newWinners().size(), 100);
        // The named hundred start at the lowest card number.
        QCOMPARE(hall.model.newWinners().first(), winner(100, "5 dezenas"));
        QCOMPARE(hall.model.newWinnerCount(), 150);
        hall.toggle(20);
        QCOMPARE(hall.model.newWinnerCount(), 0);
    }

    void aResumedDrawIsShownAsItStood()
    {
        Hall hall;
        DrawRecord record;
        record.kind = CardKind::TwentyFive;
        record.prize = PrizeType::Line;
        // The step marked true takes 20 back, so the wall shows 10, 30 and 40 and the previous
        // balls skip 20.
        record.steps = {{10, false}, {20, false}, {30, false}, {20, true}, {40, false}};
        QVERIFY(hall.session.resume(record).accepted());
        QCOMPARE(hall.model.lastBall(), 40);
        QCOMPARE(hall.model.previousBalls(), (QList<int>{30, 10}));
        QCOMPARE(hall.lit(), (std::set<int>{10, 30, 40}));
        QCOMPARE(hall.model.kindText(), QString("Cartela com 25 pedras:"));
        QCOMPARE(hall.model.prizeText(), QString("Linha"));
        QCOMPARE(hall.model.statusText(), QString("Sorteio em andamento"));
    }

    void showsTheDrawTypeAndTheColumnTitles()
    {
        Hall hall;
        QCOMPARE(hall.model.statusText(), QString("Aguardando o sorteio"));
        // No prize is set for this draw, and the model shows full card.
        QVERIFY(hall.session.confirmType(CardKind::Twenty, 12).accepted());
        QCOMPARE(hall.model.kindText(), QString("Cartela com 20 pedras:"));
        QCOMPARE(hall.model.prizeText(), QString("Cartela cheia"));
        QVERIFY(hall.session.confirmType(CardKind::TwentyFive, 0).accepted());
        QVERIFY(hall.session.changePrize(PrizeType::LineOrColumn).accepted());
        QCOMPARE(hall.model.prizeText(), QString("Linha ou coluna"));

        hall.model.setColumnTitles({"Q", "U", "I", "N", "A"});
        QCOMPARE(hall.model.columnTitles(), (QStringList{"Q", "U", "I", "N", "A"}));
        hall.model.setColumnTitles({"X", "Y"}); // too few to name the rows: kept as they were
        QCOMPARE(hall.model.columnTitles(), (QStringList{"Q", "U", "I", "N", "A"}));
    }
};

// Runs the slots under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestHallDisplayModel)
#include "tst_halldisplaymodel.moc"
