#include "DesktopInput.h"
#include "platform/Clock.h"
#include "platform/HeldInput.h"
#include "platform/StepTimer.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// A window that notes the text of each key it receives and whether input was held then.
class KeyWindow : public QWindow
{
public:
    bool holding = false;
    QStringList keys;
    QList<bool> heldWhenReceived;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys << event->text();
        heldWhenReceived << holding;
    }
};

} // namespace

class TestClock : public QObject
{
    Q_OBJECT

    const QDateTime m_start{QDate(2001, 3, 17), QTime(20, 30)};

    qint64 sinceStart() const { return m_start.msecsTo(Clock::now()); }

private slots:
    void cleanup() { Clock::useRealTime(); }

    void testClockReadsWhatTheTestSets()
    {
        Clock::useTestClock(m_start);
        QCOMPARE(Clock::now(), m_start);
        QCOMPARE(Clock::now(), m_start); // it does not move by itself
        Clock::advanceTestClock(90'500);
        QCOMPARE(Clock::now(), m_start.addMSecs(90'500));
    }

    // A chain of steps, each started when the one before fires, as an animation runs them: each
    // fires at its own moment of the test clock, and only once the clock is moved that far.
    void aChainOfStepsOnTheTestClock_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QList<int>>("recorded");
        QTest::addColumn<QList<qint64>>("firedAt");

        QTest::newRow("um passo") << QList<int>{250} << QList<int>{250} << QList<qint64>{250};
        QTest::newRow("passos somam")
            << QList<int>{100, 2'000, 100} << QList<int>{100, 2'000, 100} << QList<qint64>{100, 2'100, 2'200};
        QTest::newRow("zero e negativo não esperam nem contam")
            << QList<int>{0, 300, -5} << QList<int>{300} << QList<qint64>{0, 300, 300};
        QTest::newRow("uma hora, sem esperar")
            << QList<int>{3'600'000} << QList<int>{3'600'000} << QList<qint64>{3'600'000};
    }
    void aChainOfStepsOnTheTestClock()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, recorded);
        QFETCH(QList<qint64>, firedAt);
        Clock::useTestClock(m_start);
        StepTimer timer;
        QList<qint64> fired;
        qsizetype next = 0;
        connect(&timer, &StepTimer::timeout, this, [&] {
            fired << sinceStart();
            if (next < steps.size())
                timer.start(steps[next++]);
        });
        QElapsedTimer realTime;
        realTime.start();

        timer.start(steps[next++]);
        QVERIFY(timer.isActive());
        QVERIFY(fired.isEmpty()); // nothing fires before the clock moves
        const qint64 total = firedAt.back();
        if (total > 0) {
            Clock::advanceTestClock(total - 1);
            QList<qint64> before = firedAt;
            before.removeIf([total](qint64 at) { return at == total; });
            QCOMPARE(fired, before);
        }
        Clock::advanceTestClock(total > 0 ? 1 : 0);
        QCOMPARE(fired, firedAt);
        QVERIFY(!timer.isActive());
        QVERIFY(realTime.elapsed() < 1'000);
        QCOMPARE(Clock::takePauses(), recorded);
        QCOMPARE(Clock::takePauses(), QList<int>());
        QCOMPARE(sinceStart(), total);
    }

    // Steps of different timers fire in the order of their moments, those started on the way
    // included; one moved on far past them ends at the time asked for.
    void stepsOfSeveralTimersFireInTimeOrder()
    {
        Clock::useTestClock(m_start);
        StepTimer slow, quick, late;
        QStringList fired;
        connect(&slow, &StepTimer::timeout, this,
                [&] { fired << QStringLiteral("lento %1").arg(sinceStart()); });
        connect(&quick, &StepTimer::timeout, this, [&] {
            fired << QStringLiteral("rápido %1").arg(sinceStart());
            late.start(150);
        });
        connect(&late, &StepTimer::timeout, this,
                [&] { fired << QStringLiteral("tardio %1").arg(sinceStart()); });
        slow.start(300);
        quick.start(100);

        Clock::advanceTestClock(1'000);
        QCOMPARE(fired, (QStringList{"rápido 100", "tardio 250", "lento 300"}));
        QCOMPARE(sinceStart(), 1'000);
    }

    void runningThePendingStepsMovesToTheLastOne()
    {
        Clock::useTestClock(m_start);
        StepTimer first, second;
        int fires = 0;
        connect(&first, &StepTimer::timeout, this, [&] {
            ++fires;
            second.start(40);
        });
        connect(&second, &StepTimer::timeout, this, [&] { ++fires; });
        first.start(60);
        QCOMPARE(Clock::runPendingSteps(), 100);
        QCOMPARE(fires, 2);
        QCOMPARE(Clock::runPendingSteps(), 0);
    }

    // A step started again waits from then on; a stopped or destroyed one never fires.
    void restartedStoppedAndDestroyedSteps()
    {
        Clock::useTestClock(m_start);
        StepTimer restarted, stopped;
        auto destroyed = std::make_unique<StepTimer>();
        QSignalSpy restartedFired(&restarted, &StepTimer::timeout);
        QSignalSpy stoppedFired(&stopped, &StepTimer::timeout);
        bool destroyedFired = false;
        connect(destroyed.get(), &StepTimer::timeout, this, [&] { destroyedFired = true; });
        restarted.start(100);
        stopped.start(100);
        destroyed->start(100);
        Clock::advanceTestClock(60);
        restarted.start(100);
        stopped.stop();
        destroyed.reset();
        QVERIFY(!stopped.isActive());

        Clock::advanceTestClock(60);
        QCOMPARE(restartedFired.size(), 0);
        Clock::advanceTestClock(40);
        QCOMPARE(restartedFired.size(), 1);
        QCOMPARE(stoppedFired.size(), 0);
        QVERIFY(!destroyedFired);
    }

    void startingTheTestClockAgainForgetsEarlierSteps()
    {
        Clock::useTestClock(m_start);
        StepTimer timer;
        QSignalSpy fired(&timer, &StepTimer::timeout);
        timer.start(700);
        const QDateTime later = m_start.addDays(3);
        Clock::useTestClock(later);
        QCOMPARE(Clock::takePauses(), QList<int>());
        QCOMPARE(Clock::now(), later);
        Clock::advanceTestClock(1'000);
        QCOMPARE(fired.size(), 0);
    }

    void realTimeIsTheWallClock()
    {
        Clock::useTestClock(m_start);
        Clock::useRealTime();
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = Clock::now();
        QVERIFY(now >= before);
        QVERIFY(now <= QDateTime::currentDateTime());
    }

    // In real time a step is a timer of the event loop: it fires only once the loop runs, after
    // its time (a few milliseconds here), and is not recorded.
    void aRealStepFiresFromTheEventLoop()
    {
        StepTimer timer;
        QSignalSpy fired(&timer, &StepTimer::timeout);
        QElapsedTimer realTime;
        realTime.start();
        timer.start(3);
        QVERIFY(timer.isActive());
        QCOMPARE(fired.size(), 0);
        QVERIFY(fired.wait());
        QVERIFY(realTime.elapsed() >= 3);
        QVERIFY(!timer.isActive());
        QCOMPARE(Clock::takePauses(), QList<int>());
    }

    // Keys that come while input is held reach their window after the hold, in order; without a
    // hold they reach it at once.
    void keysWhileInputIsHeld()
    {
        KeyWindow window;
        window.show();
        queueDesktopKeyPress(&window, Qt::Key_1, QStringLiteral("1"));
        QCoreApplication::processEvents();
        {
            window.holding = true;
            HeldInput hold;
            queueDesktopKeyPress(&window, Qt::Key_2, QStringLiteral("2"));
            queueDesktopKeyPress(&window, Qt::Key_3, QStringLiteral("3"));
            QCoreApplication::processEvents();
            QCOMPARE(window.keys, QStringList{"1"});
            window.holding = false;
        }
        QCOMPARE(window.keys, QStringList{"1"}); // handed on through the event loop
        QCoreApplication::processEvents();
        QCOMPARE(window.keys, (QStringList{"1", "2", "3"}));
        QCOMPARE(window.heldWhenReceived, (QList<bool>{false, false, false}));
    }

    // A window closed for good during the hold gets nothing afterwards.
    void keysForAWindowGoneMeanwhileAreDropped()
    {
        auto window = std::make_unique<KeyWindow>();
        window->show();
        {
            HeldInput hold;
            queueDesktopKeyPress(window.get(), Qt::Key_2, QStringLiteral("2"));
            QCoreApplication::processEvents();
            window.reset();
        }
        QCoreApplication::processEvents(); // nothing is delivered to the gone window
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
