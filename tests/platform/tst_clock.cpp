#include "DesktopInput.h"
#include "platform/Clock.h"
#include "platform/Pause.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <numeric>

namespace {

// A window that notes, for each key it receives, whether a pause was going on.
class KeyWindow : public QWindow
{
public:
    bool pausing = false;
    QList<bool> keysDuringPause;

protected:
    void keyPressEvent(QKeyEvent *) override { keysDuringPause << pausing; }
};

} // namespace

class TestClock : public QObject
{
    Q_OBJECT

    const QDateTime m_start{QDate(2001, 3, 17), QTime(20, 30)};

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

    void pausesOnTheTestClock_data()
    {
        QTest::addColumn<QList<int>>("pauses");
        QTest::addColumn<QList<int>>("recorded");

        QTest::newRow("uma pausa") << QList<int>{250} << QList<int>{250};
        QTest::newRow("pausas somam") << QList<int>{100, 2'000, 100} << QList<int>{100, 2'000, 100};
        QTest::newRow("zero e negativa não pausam") << QList<int>{0, 300, -5} << QList<int>{300};
        QTest::newRow("uma hora, sem esperar") << QList<int>{3'600'000} << QList<int>{3'600'000};
    }

    void pausesOnTheTestClock()
    {
        QFETCH(QList<int>, pauses);
        QFETCH(QList<int>, recorded);
        Clock::useTestClock(m_start);

        QElapsedTimer realTime;
        realTime.start();
        for (int milliseconds : pauses)
            Pause(milliseconds);
        QVERIFY(realTime.elapsed() < 1'000);

        QCOMPARE(Clock::takePauses(), recorded);
        QCOMPARE(Clock::takePauses(), QList<int>());
        const qint64 total = std::accumulate(recorded.cbegin(), recorded.cend(), qint64(0));
        QCOMPARE(Clock::now(), m_start.addMSecs(total));
    }

    // Code that pauses between the steps of an animation sees the events of each step handled.
    void pauseOnTheTestClockHandlesWaitingEvents()
    {
        Clock::useTestClock(m_start);
        QStringList steps;
        QTimer::singleShot(0, [&] { steps << QStringLiteral("temporizador"); });
        QMetaObject::invokeMethod(
            this, [&] { steps << QStringLiteral("chamada"); }, Qt::QueuedConnection);
        QVERIFY(steps.isEmpty());

        Clock::pause(500);
        QCOMPARE(steps, (QStringList{QStringLiteral("temporizador"), QStringLiteral("chamada")}));
    }

    void startingTheTestClockAgainForgetsEarlierPauses()
    {
        Clock::useTestClock(m_start);
        Clock::pause(700);
        const QDateTime later = m_start.addDays(3);
        Clock::useTestClock(later);
        QCOMPARE(Clock::takePauses(), QList<int>());
        QCOMPARE(Clock::now(), later);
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

    // A key pressed before or during a pause that holds input reaches its window after the pause,
    // as soon as the event loop runs again; one that handles input reaches it during the pause.
    // The real pauses wait a few milliseconds.
    void keysDuringAPause_data()
    {
        QTest::addColumn<bool>("onTestClock");
        QTest::addColumn<Clock::UserInput>("input");
        QTest::addColumn<bool>("duringPause");

        QTest::newRow("relógio de teste, entrada atendida") << true << Clock::UserInput::Handled << true;
        QTest::newRow("relógio de teste, entrada retida") << true << Clock::UserInput::Held << false;
        QTest::newRow("tempo real, entrada atendida") << false << Clock::UserInput::Handled << true;
        QTest::newRow("tempo real, entrada retida") << false << Clock::UserInput::Held << false;
    }
    void keysDuringAPause()
    {
        QFETCH(bool, onTestClock);
        QFETCH(Clock::UserInput, input);
        QFETCH(bool, duringPause);
        if (onTestClock)
            Clock::useTestClock(m_start);
        KeyWindow window;
        window.show();

        queueDesktopKeyPress(&window, Qt::Key_5, QStringLiteral("5"));
        window.pausing = true;
        Pause(3, input);
        window.pausing = false;
        QCoreApplication::processEvents();
        QCOMPARE(window.keysDuringPause, QList<bool>{duringPause});
    }

    // The real pause must keep handling events; it waits a few milliseconds.
    void realPauseWaitsWhileHandlingEvents()
    {
        bool handled = false;
        QTimer::singleShot(0, [&] { handled = true; });
        QElapsedTimer realTime;
        realTime.start();
        Pause(3);
        QVERIFY(realTime.elapsed() >= 3);
        QVERIFY(handled);
        Pause(0);
        Pause(-5);
        QVERIFY(realTime.elapsed() < 1'000);
        QCOMPARE(Clock::takePauses(), QList<int>()); // real pauses are not recorded
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
