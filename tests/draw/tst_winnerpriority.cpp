#include "BuiltInCards.h"
#include "DrawFixture.h"
#include "draw/SingleWinnerPriority.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/report/ReportPreview.h"

#include <QCheckBox>
#include <QTest>

namespace {

// Makes the electronic pick come out as the balls listed, one word of chance per pick: the word
// that makes the uniform choice among the balls left land on the wanted one.
class ScriptedPicks : public RandomSource
{
public:
    ScriptedPicks(const DrawState &draw, QList<int> balls) : m_draw(draw), m_balls(std::move(balls)) {}
    quint32 next() override
    {
        const int ball = m_balls.isEmpty() ? 0 : m_balls.takeFirst();
        quint64 rank = 0; // among the balls left, from 0
        for (int lower = 1; lower < ball; ++lower)
            rank += !m_draw.isDrawn(lower);
        const quint64 left = quint64(Balls::kCount - m_draw.drawnCount());
        return quint32(((rank << 32) + (quint64(1) << 31)) / left);
    }

private:
    const DrawState &m_draw;
    QList<int> m_balls;
};

QList<RegisterEntry> soldCards(const std::vector<int> &cards)
{
    QList<RegisterEntry> entries;
    for (int card : cards)
        entries.append({card, {}, {}});
    return entries;
}

// An electronic full-card draw of the given cards with every ball of `drawn` already out and the
// priority box checked; the next picks come out as `next`.
void drawUpTo(DrawFixture &fixture, const Numbers &drawn, const QList<int> &next)
{
    fixture.start();
    fixture.startDraw("ButtonEletronico");
    const DrawState &draw = fixture.session->draw();
    Random::useSourceForTests(std::make_unique<ScriptedPicks>(draw, ballsOf(drawn)));
    for (size_t i = 0; i < drawn.count(); ++i)
        fixture.click("ButtonAlea");
    QCOMPARE(draw.drawnCount(), int(drawn.count()));
    fixture.click("CBSoUm");
    QVERIFY(fixture.get<QCheckBox>("CBSoUm")->isChecked());
    Random::useSourceForTests(std::make_unique<ScriptedPicks>(draw, next));
}

} // namespace

class TestWinnerPriority : public QObject
{
    Q_OBJECT

private slots:
    void init() { recordDrawSeams(); }
    void cleanup() { Clock::useRealTime(); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // The rule on its own, over the counts of a pass.
    void theRule_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("oneAway");
        QTest::addColumn<int>("drawnCount");
        QTest::addColumn<QList<int>>("completing"); // ball, cards it completes, ...
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<int>("picksAgain");
        QTest::newRow("completes one: kept") << 7 << 3 << 50 << QList<int>{7, 1, 9, 2} << 7 << false << 0;
        QTest::newRow("completes two, few one away: picked again")
            << 9 << 3 << 50 << QList<int>{7, 1, 9, 2} << 30 << false << 1;
        QTest::newRow("nine balls left: no picking again")
            << 9 << 3 << 66 << QList<int>{9, 2} << 9 << false << 0;
        QTest::newRow("many one away, completes none: the fewest, lowest first")
            << 30 << 7 << 50 << QList<int>{12, 3, 40, 2, 41, 2} << 40 << true << 0;
        QTest::newRow("many one away, completes two: the fewest")
            << 12 << 7 << 50 << QList<int>{12, 2, 41, 1} << 41 << true << 0;
        QTest::newRow("many one away, completes one: kept")
            << 41 << 7 << 50 << QList<int>{12, 2, 41, 1} << 41 << false << 0;
        QTest::newRow("many one away, no ball completes any: kept")
            << 30 << 6 << 50 << QList<int>{} << 30 << true << 0;
    }
    void theRule()
    {
        QFETCH(int, picked);
        QFETCH(int, oneAway);
        QFETCH(int, drawnCount);
        QFETCH(QList<int>, completing);
        QFETCH(int, expected);
        QFETCH(bool, applied);
        QFETCH(int, picksAgain);
        ScoringResult pass;
        pass.oneAwayCount = oneAway;
        for (int i = 0; i + 1 < completing.size(); i += 2)
            pass.completionCount[size_t(completing[i])] = completing[i + 1];
        int picks = 0;
        const PriorityChoice choice = singleWinnerPick(picked, pass, drawnCount, [&picks] {
            ++picks;
            return 30;
        });
        QCOMPARE(choice.ball, expected);
        QCOMPARE(choice.applied, applied);
        QCOMPARE(picks, picksAgain);
    }

    // Three sold cards one ball away, two of them waiting for the same ball: that ball is not
    // drawn while twenty balls remain.
    void aBallCompletingTwoOfThreeIsPickedAgain()
    {
        // Cards a and b share a number that c lacks; c has a number of its own; twenty balls or
        // more stay in the cage.
        std::vector<int> cards;
        for (int a = 1; a < 60 && cards.empty(); ++a) {
            for (int b = a + 1; b < 60 && cards.empty(); ++b) {
                for (int c = b + 1; c < 60 && cards.empty(); ++c) {
                    const std::vector<int> group{a, b, c};
                    if ((numbersOf(a) & numbersOf(b) & ~numbersOf(c)).any() && ownNumbers(c, group).any() &&
                        unionOf(group).count() <= 57)
                        cards = group;
                }
            }
        }
        QVERIFY(!cards.empty());
        const int shared = lowest(numbersOf(cards[0]) & numbersOf(cards[1]) & ~numbersOf(cards[2]));
        const int lastOfC = lowest(ownNumbers(cards[2], cards));
        Numbers drawn = unionOf(cards);
        drawn.reset(size_t(shared));
        drawn.reset(size_t(lastOfC));
        const int outside = lowest(~unionOf(cards) & ~Numbers(1));

        DrawFixture fixture(soldCards(cards));
        drawUpTo(fixture, drawn, {shared, outside});
        QCOMPARE(fixture.session->scoringPass().lastResult().oneAwayCount, 3);
        QCOMPARE(fixture.session->scoringPass().lastResult().completionCount[size_t(shared)], 2);
        fixture.click("ButtonAlea");
        QCOMPARE(fixture.text("LabelUltima"), Balls::twoDigit(outside));
        QVERIFY(!fixture.session->draw().isDrawn(shared));
        QCOMPARE(fixture.get<QCheckBox>("CBSoUm")->text(), QString("Priorizar somente um ganhador"));
    }

    // Seven sold cards one ball away and a pick that completes none of them: the ball becomes the
    // lowest of those that complete one card, and the operator is told.
    void withSevenOneAwayTheBallCompletesACard()
    {
        std::vector<int> cards;
        for (int card = 1; card < 8999 && cards.size() < 7; ++card) {
            std::vector<int> group = cards;
            group.push_back(card);
            const bool eachHasItsOwn = std::all_of(
                group.begin(), group.end(), [&](int member) { return ownNumbers(member, group).any(); });
            if (eachHasItsOwn && unionOf(group).count() < 75)
                cards = group;
        }
        QCOMPARE(cards.size(), size_t(7));
        Numbers awaited; // one number of each card, which no other card has
        for (int card : cards)
            awaited.set(size_t(lowest(ownNumbers(card, cards))));
        const Numbers drawn = unionOf(cards) & ~awaited;
        const int outside = lowest(~unionOf(cards) & ~Numbers(1));

        DrawFixture fixture(soldCards(cards));
        drawUpTo(fixture, drawn, {outside});
        QCOMPARE(fixture.session->scoringPass().lastResult().oneAwayCount, 7);
        fixture.click("ButtonAlea");
        QCOMPARE(fixture.get<QCheckBox>("CBSoUm")->text(), QString("Prioridade foi aplicada"));
        QCOMPARE(fixture.text("LabelUltima"), Balls::twoDigit(lowest(awaited)));
        QCOMPARE(fixture.session->scoringPass().wins().size(), size_t(1));

        fixture.start(); // stopped mid-draw: the resumed draw still says the priority changed a pick
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        fixture.form->offerInterruptedDraw();
        QCOMPARE(fixture.get<QCheckBox>("CBSoUm")->text(), QString("Prioridade foi aplicada"));
        QVERIFY(fixture.get<QCheckBox>("CBSoUm")->isChecked());
        fixture.click("ButtonFim"); // a new draw starts with the priority not applied yet
        fixture.click("ButtonEletronico");
        QCOMPARE(fixture.get<QCheckBox>("CBSoUm")->text(), QString("Priorizar somente um ganhador"));
    }
};

QTEST_MAIN(TestWinnerPriority)
#include "tst_winnerpriority.moc"
