/*
 * Checks that Pause waits the given milliseconds while still handling events, and that it returns
 * at once for zero or negative times.
 */
#include "platform/Pause.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class TestPause : public QObject
{
    Q_OBJECT

private slots:
    void waitsWhileHandlingEvents()
    {
        bool handled = false;
        QTimer::singleShot(10, [&] { handled = true; });
        QElapsedTimer clock;
        clock.start();
        Pause(80);
        // One millisecond of slack is allowed below the 80 requested.
        QVERIFY(clock.elapsed() >= 79);
        QVERIFY(handled);  // the event came in during the wait
    }

    void zeroReturnsAtOnce()
    {
        QElapsedTimer clock;
        clock.start();
        Pause(0);
        Pause(-5);
        QVERIFY(clock.elapsed() < 50);
    }
};

QTEST_MAIN(TestPause)
#include "tst_pause.moc"
