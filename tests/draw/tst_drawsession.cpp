/*
 * Tests DrawSession without widgets, over an EventSession started in a temporary home where cards
 * 1, 2 and 3 are registered as sold. Tests act only through the draw operations, watch the
 * ballCalled and ScoringPass::passed signals, and compare the in-memory DrawState with the steps
 * findInterruptedDraw reads from disk, as a restart would find them. Event::open builds a new
 * session without ending the one before, which is how tests simulate a crash and a restart.
 * Operation and perform let data rows name any operation, so refusals are checked the same way for
 * all of them.
 */
#include "TestFolder.h"
#include "carddata/BuiltInFaces.h"
#include "draw/DrawSession.h"
#include "platform/Random.h"
#include "shell/EventSession.h"
#include "validation/ValidationRegister.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Registering these types lets them be QTest data columns read by QFETCH and arguments compared in
// signal checks.
Q_DECLARE_METATYPE(BallEntry)
Q_DECLARE_METATYPE(CardKind)
Q_DECLARE_METATYPE(DrawMode)
Q_DECLARE_METATYPE(DrawRefusal)
Q_DECLARE_METATYPE(PrizeType)

namespace {

// The numbers of a built-in card that count for a card kind.
QList<int> countedNumbers(int card, CardKind kind)
{
    // The face holds two characters per position for 25 positions; the counted mask keeps the
    // positions that count for the kind, and each kept pair is parsed as a number, e.g. position 3
    // reads characters 6 and 7.
    const std::string_view face = BuiltInFaces::face(card);
    const CountedCells counted = countedCells(kind);
    QList<int> numbers;
    for (int position = 0; position < 25; ++position) {
        if (counted[size_t(position)])
            numbers << std::stoi(std::string(face.substr(size_t(2 * position), 2)));
    }
    return numbers;
}

// The program's event over a working folder of its own with a few sold cards: the draw is acted on
// through the session's draw operations alone, and what reached the disk is read back as the next
// start would find it.
struct Event
{
    TestFolder home;
    TestFolder desktop;
    std::unique_ptr<EventSession> session;

    Event()
    {
        // The sold cards are written and the register closed before any session opens the folder.
        ValidationRegister sold(home.folder());
        QVERIFY(sold.open());
        for (int card : {1, 2, 3})
            QVERIFY(sold.insert({card, {}, {}}));
        QVERIFY(sold.close());
    }

    // A run of the program; the one before ends without ending its draw, as a crash leaves it.
    void open()
    {
        // The old session is destroyed before the new one is built, so two never hold the folder
        // at once.
        session.reset();
        session = std::make_unique<EventSession>(home.folder());
        QVERIFY(session->startProgram(DesktopPlaces{desktop.path(), {}}).succeeded());
    }
    DrawSession &draw() { return session->drawSession(); }
    const DrawState &state() const { return session->draw(); }

    // Kit size 0 is passed; the type and then the start must both be accepted.
    void start(DrawMode mode, CardKind kind = CardKind::TwentyFive)
    {
        QVERIFY(draw().confirmType(kind, 0).accepted());
        QVERIFY(draw().start(mode).accepted());
    }

    // Gives an empty list when no in-progress record is found.
    QList<DrawStep> recordedSteps() const
    {
        const DrawFiles::InterruptedDraw found = session->drawFiles().findInterruptedDraw();
        return found.record ? found.record->steps : QList<DrawStep>{};
    }
};

// The draw operations a refusal row can name; perform maps each one to a DrawSession call.
enum class Operation
{
    Type,
    Click,
    TakeBack,
    Pick,
    Start,
    ConfirmType,
    End
};

// The ball argument is used only by Type, Click and TakeBack; Start always starts a manual draw
// and ConfirmType always asks for the 15-number kind with kit 0.
DrawOutcome perform(DrawSession &draw, Operation operation, int ball)
{
    switch (operation) {
    case Operation::Type:
        return draw.enterBall(ball, BallEntry::Typed);
    case Operation::Click:
        return draw.enterBall(ball, BallEntry::Clicked);
    case Operation::TakeBack:
        return draw.takeBack(ball, BallEntry::Typed);
    case Operation::Pick:
        return draw.pickBall();
    case Operation::Start:
        return draw.start(DrawMode::Manual);
    case Operation::ConfirmType:
        return draw.confirmType(CardKind::Fifteen, 0);
    case Operation::End:
        return draw.end();
    }
    // Reached only for a value outside the enum, giving a default outcome.
    return {};
}

// Every ball from 1 to Balls::kCount, used to empty the cage before a pick.
QList<int> everyBall()
{
    QList<int> balls;
    for (int ball = 1; ball <= Balls::kCount; ++ball)
        balls << ball;
    return balls;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestDrawSession : public QObject
{
    Q_OBJECT

private slots:
    // A fixed seed per test makes the picked balls repeat.
    void init() { Random::useSeedForTests(27); }
    void cleanupTestCase() { Random::useSystemEntropy(); }

    // Whichever way a ball comes, the moment it is called it is already in the draw's record and not
    // yet scored: a kill during its call or its scoring still finds it there.
    void everyWayInRecordsTheBallBeforeItIsScored_data()
    {
        QTest::addColumn<DrawMode>("mode");
        QTest::addColumn<BallEntry>("how");
        QTest::newRow("typed") << DrawMode::Manual << BallEntry::Typed;
        QTest::newRow("clicked") << DrawMode::Manual << BallEntry::Clicked;
        QTest::newRow("picked") << DrawMode::Electronic << BallEntry::Picked;
    }
    void everyWayInRecordsTheBallBeforeItIsScored()
    {
        QFETCH(DrawMode, mode);
        QFETCH(BallEntry, how);
        Event event;
        event.open();
        event.start(mode);
        QSignalSpy passes(&event.session->scoringPass(), &ScoringPass::passed);
        QList<DrawStep> recordedWhenCalled;
        // -1 marks that ballCalled never fired, so a missing call fails the comparison below.
        qsizetype passesWhenCalled = -1;
        std::optional<BallEntry> calledAs;
        // At call time the slot reads the steps on disk and the pass count, to show the order:
        // recorded first, scored later.
        connect(&event.draw(), &DrawSession::ballCalled, this, [&](const DrawStep &, BallEntry entry) {
            recordedWhenCalled = event.recordedSteps();
            passesWhenCalled = passes.count();
            calledAs = entry;
        });

        // Ball 42 is given for the two manual ways; a pick chooses its own ball.
        const DrawOutcome outcome =
            how == BallEntry::Picked ? event.draw().pickBall() : event.draw().toggleBall(42, how);

        QVERIFY(outcome.accepted());
        QVERIFY(Balls::isBall(outcome.step.ball));
        QVERIFY(!outcome.step.takenBack);
        // When called, the disk holds exactly this step and no pass has run; once toggleBall
        // returns, the ball is scored with exactly one pass.
        QCOMPARE(recordedWhenCalled, QList<DrawStep>{outcome.step});
        QCOMPARE(passesWhenCalled, 0);
        QVERIFY(calledAs == how);
        QVERIFY(outcome.scored);
        QCOMPARE(passes.count(), 1);
        QVERIFY(event.state().isDrawn(outcome.step.ball));
    }

    // A ball given again in a manual draw is taken back, recorded and scored like any step; the
    // audit and the panel both give balls this way.
    void aBallGivenAgainIsTakenBack()
    {
        Event event;
        event.open();
        event.start(DrawMode::Manual);
        QVERIFY(event.draw().toggleBall(7, BallEntry::Typed).accepted());
        QSignalSpy passes(&event.session->scoringPass(), &ScoringPass::passed);

        // Giving 7 again, by click after a typed entry, gives step {7, true}; both steps reach the
        // disk, the count is 0 and the take-back is scored once.
        const DrawOutcome outcome = event.draw().toggleBall(7, BallEntry::Clicked);

        QVERIFY(outcome.accepted());
        QCOMPARE(outcome.step, (DrawStep{7, true}));
        QCOMPARE(event.recordedSteps(), (QList<DrawStep>{{7, false}, {7, true}}));
        QCOMPARE(event.state().drawnCount(), 0);
        QCOMPARE(passes.count(), 1);
    }

    void thePrizeChangesWhenTheCardKindAllowsIt_data()
    {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<PrizeType>("prize");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("line of a 25-number card") << CardKind::TwentyFive << PrizeType::Line << true;
        QTest::newRow("line or column of a 25-number card")
            << CardKind::TwentyFive << PrizeType::LineOrColumn << true;
        QTest::newRow("line of a 15-number card") << CardKind::Fifteen << PrizeType::Line << false;
        QTest::newRow("column of a 5-number card") << CardKind::Five << PrizeType::Column << false;
    }
    void thePrizeChangesWhenTheCardKindAllowsIt()
    {
        QFETCH(CardKind, kind);
        QFETCH(PrizeType, prize);
        QFETCH(bool, allowed);
        Event event;
        event.open();
        event.start(DrawMode::Manual, kind);

        // A refused prize leaves FullCard in place, and the record on disk carries the same prize
        // as the state.
        const DrawOutcome outcome = event.draw().changePrize(prize);

        QCOMPARE(outcome.refusal, allowed ? DrawRefusal::None : DrawRefusal::PrizeNotAllowed);
        const PrizeType expected = allowed ? prize : PrizeType::FullCard;
        QCOMPARE(event.state().prizeType(), expected);
        // What a crash now would bring back.
        const DrawFiles::InterruptedDraw found = event.session->drawFiles().findInterruptedDraw();
        QVERIFY(found.record);
        QCOMPARE(found.record->prize, expected);
    }

    // The program stops in the middle of a draw with a winner already recorded; the next run brings
    // the draw back as it stood, scores it without announcing the old winner again, and goes on.
    void aDrawResumedAfterACrashGoesOnWhereItStopped()
    {
        Event event;
        event.open();
        // Typing the counted numbers of card 1 under the 5-number kind completes that sold card,
        // so the last step asks for the winners.
        event.start(DrawMode::Manual, CardKind::Five);
        const QList<int> diagonal = countedNumbers(1, CardKind::Five);
        DrawOutcome last;
        for (int ball : diagonal)
            last = event.draw().toggleBall(ball, BallEntry::Typed);
        QVERIFY(last.winnersWanted());
        QVERIFY(last.newWins >= 1);
        const QList<DrawStep> before = event.recordedSteps();

        // Opening again without ending the draw is the crash.
        event.open();
        const DrawFiles::InterruptedDraw found = event.session->drawFiles().findInterruptedDraw();
        QVERIFY(found.record);
        const DrawOutcome resumed = event.draw().resume(*found.record);

        QVERIFY(resumed.accepted());
        QVERIFY(resumed.scored);
        // Resuming scores the draw again but reports no new wins and wants no winners, while the
        // scoring pass still holds the earlier wins.
        QCOMPARE(resumed.newWins, size_t(0));
        QVERIFY(!resumed.winnersWanted());
        QCOMPARE(event.state().steps(), before);
        QCOMPARE(event.state().cardKind(), CardKind::Five);
        QCOMPARE(event.session->scoringPass().wins().size(), last.newWins);
        // The lowest ball not yet drawn goes in, and the record grows by exactly that step.
        int next = 1;
        while (event.state().isDrawn(next))
            ++next;
        QVERIFY(event.draw().toggleBall(next, BallEntry::Typed).accepted());
        QCOMPARE(event.recordedSteps(), before + QList<DrawStep>({{next, false}}));
    }

    void aRecordThatCannotHaveHappenedIsNotResumed()
    {
        Event event;
        event.open();
        DrawRecord record;
        // Ball 7 drawn twice with no take-back between is refused as a bad record, and no draw
        // starts.
        record.steps = {{7, false}, {7, false}};
        QCOMPARE(event.draw().resume(record).refusal, DrawRefusal::BadRecord);
        QVERIFY(!event.state().isRunning());
    }

    // Each refusal leaves the draw, its record and its scoring as they were.
    void refusalsChangeNothing_data()
    {
        // Values are "none", "manual", "electronic" or "ended".
        QTest::addColumn<QString>("draw"); // none, manual, electronic, ended
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("ball");
        QTest::addColumn<DrawRefusal>("refusal");
        const QList<int> seven{7};
        QTest::newRow("ball already drawn")
            << "manual" << seven << Operation::Type << 7 << DrawRefusal::AlreadyDrawn;
        QTest::newRow("clicked ball already drawn")
            << "manual" << seven << Operation::Click << 7 << DrawRefusal::AlreadyDrawn;
        QTest::newRow("ball 0") << "manual" << seven << Operation::Type << 0 << DrawRefusal::NotABall;
        QTest::newRow("ball 76") << "manual" << seven << Operation::Click << 76 << DrawRefusal::NotABall;
        QTest::newRow("take-back of a ball not drawn")
            << "manual" << seven << Operation::TakeBack << 8 << DrawRefusal::NotDrawn;
        QTest::newRow("take-back in an electronic draw")
            << "electronic" << seven << Operation::TakeBack << 1 << DrawRefusal::WrongMode;
        QTest::newRow("typed ball in an electronic draw")
            << "electronic" << seven << Operation::Type << 1 << DrawRefusal::WrongMode;
        QTest::newRow("clicked ball in an electronic draw")
            << "electronic" << seven << Operation::Click << 1 << DrawRefusal::WrongMode;
        QTest::newRow("pick in a manual draw")
            << "manual" << seven << Operation::Pick << 0 << DrawRefusal::WrongMode;
        QTest::newRow("pick from an empty cage")
            << "electronic" << everyBall() << Operation::Pick << 0 << DrawRefusal::CageEmpty;
        QTest::newRow("ball before any draw")
            << "none" << QList<int>{} << Operation::Type << 7 << DrawRefusal::NotRunning;
        QTest::newRow("pick before any draw")
            << "none" << QList<int>{} << Operation::Pick << 0 << DrawRefusal::NotRunning;
        QTest::newRow("end before any draw")
            << "none" << QList<int>{} << Operation::End << 0 << DrawRefusal::NotRunning;
        QTest::newRow("ball after the end")
            << "ended" << seven << Operation::Type << 8 << DrawRefusal::NotRunning;
        QTest::newRow("start during a draw")
            << "manual" << seven << Operation::Start << 0 << DrawRefusal::Running;
        QTest::newRow("type change during a draw")
            << "manual" << seven << Operation::ConfirmType << 0 << DrawRefusal::Running;
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, draw);
        QFETCH(QList<int>, before);
        QFETCH(Operation, operation);
        QFETCH(int, ball);
        QFETCH(DrawRefusal, refusal);
        Event event;
        event.open();
        // Setup enters the before list: typed in a manual draw, or one pick per entry in an
        // electronic one, so everyBall empties the cage; "ended" then ends the draw.
        if (draw != "none") {
            const bool electronic = draw == "electronic";
            event.start(electronic ? DrawMode::Electronic : DrawMode::Manual);
            for (int entered : before) {
                const DrawOutcome step =
                    electronic ? event.draw().pickBall() : event.draw().toggleBall(entered, BallEntry::Typed);
                QVERIFY(step.accepted());
            }
            if (draw == "ended")
                QVERIFY(event.draw().end().accepted());
        }
        // Record, steps, running flag and kind are taken before the operation so any change shows
        // up.
        const QList<DrawStep> recorded = event.recordedSteps();
        const QList<DrawStep> steps = event.state().steps();
        const bool running = event.state().isRunning();
        const CardKind kind = event.state().cardKind();
        QSignalSpy passes(&event.session->scoringPass(), &ScoringPass::passed);
        QSignalSpy calls(&event.draw(), &DrawSession::ballCalled);

        const DrawOutcome outcome = perform(event.draw(), operation, ball);

        QCOMPARE(outcome.refusal, refusal);
        QVERIFY(!outcome.scored);
        QCOMPARE(event.recordedSteps(), recorded);
        QCOMPARE(event.state().steps(), steps);
        QCOMPARE(event.state().isRunning(), running);
        QCOMPARE(event.state().cardKind(), kind);
        QCOMPARE(passes.count(), 0);
        QCOMPARE(calls.count(), 0);
    }

    // A ball's call lets other events through; none of them may move another ball or end the draw
    // before the ball in progress is scored.
    void aBallInProgressHoldsOffEveryOtherOperation()
    {
        Event event;
        event.open();
        event.start(DrawMode::Manual);
        QList<DrawRefusal> refusals;
        // The guard lets the intruders run only on the first call, so the later toggle of ball 8
        // adds nothing; TakeBack aims at 7, the ball being called, while Type and End use 8.
        connect(&event.draw(), &DrawSession::ballCalled, this, [&] {
            if (!refusals.isEmpty())
                return;
            for (Operation intruder : {Operation::Type, Operation::TakeBack, Operation::End})
                refusals << perform(event.draw(), intruder, intruder == Operation::TakeBack ? 7 : 8).refusal;
        });

        QVERIFY(event.draw().toggleBall(7, BallEntry::Clicked).accepted());

        // All three are refused as BallInProgress, and only ball 7 reaches the record.
        QCOMPARE(refusals, QList<DrawRefusal>(3, DrawRefusal::BallInProgress));
        QCOMPARE(event.recordedSteps(), QList<DrawStep>({{7, false}}));
        QVERIFY(event.state().isRunning());
        QVERIFY(event.draw().toggleBall(8, BallEntry::Typed).accepted()); // once scored, the next goes in
    }

    // A ball announced over time (its picture flies) is scored only when the announcement ends,
    // and holds off every other operation until then.
    void aBallHeldForItsAnnouncementIsScoredWhenItEnds()
    {
        Event event;
        event.open();
        event.start(DrawMode::Manual);
        QSignalSpy passes(&event.session->scoringPass(), &ScoringPass::passed);
        // Each called ball is held, so toggleBall returns without scoring it.
        connect(&event.draw(), &DrawSession::ballCalled, this,
                [&] { event.draw().holdScoringUntilAnnounced(); });

        const DrawOutcome called = event.draw().toggleBall(7, BallEntry::Clicked);
        QVERIFY(called.accepted() && !called.scored);
        QCOMPARE(passes.count(), 0);
        QCOMPARE(event.recordedSteps(), QList<DrawStep>({{7, false}}));
        QVERIFY(event.draw().ballInProgress());
        QCOMPARE(event.draw().toggleBall(8, BallEntry::Clicked).refusal, DrawRefusal::BallInProgress);
        QCOMPARE(event.draw().end().refusal, DrawRefusal::BallInProgress);

        // scoreAnnouncedBall scores the held step and frees the draw; a second call finds nothing
        // held and runs no pass.
        const DrawOutcome scored = event.draw().scoreAnnouncedBall();
        QVERIFY(scored.scored);
        QCOMPARE(scored.step, called.step);
        QCOMPARE(passes.count(), 1);
        QVERIFY(!event.draw().ballInProgress());
        QVERIFY(!event.draw().scoreAnnouncedBall().scored); // nothing waits any more
        QCOMPARE(passes.count(), 1);
    }
};

// The session tests need no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestDrawSession)
#include "tst_drawsession.moc"
