#include "platform/Clock.h"

#include "platform/TestRecorder.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

TestRecorder<int> pauses; // recording while the test clock runs
QDateTime testNow;

} // namespace

QDateTime Clock::now()
{
    return pauses.isRecording() ? testNow : QDateTime::currentDateTime();
}

void Clock::pause(int milliseconds, UserInput input)
{
    if (milliseconds <= 0)
        return;
    // Qt keeps keyboard and mouse events queued while a loop runs without them, and delivers them
    // to the next loop that takes them, so nothing the operator does is lost.
    const QEventLoop::ProcessEventsFlags events =
        input == UserInput::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
    if (pauses.isRecording()) {
        pauses.record(milliseconds);
        testNow = testNow.addMSecs(milliseconds);
        QCoreApplication::processEvents(events);
    } else {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(events);
    }
    // The event loop looks at the keys and clicks waiting for it only when something wakes it up,
    // and those held during the pause have already woken it: without a new wake-up they would
    // wait for the next mouse move.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (input == UserInput::Held && dispatcher)
        dispatcher->wakeUp();
}

void Clock::useTestClock(const QDateTime &start)
{
    pauses.start();
    testNow = start;
}

void Clock::advanceTestClock(qint64 milliseconds)
{
    testNow = testNow.addMSecs(milliseconds);
}

QList<int> Clock::takePauses()
{
    return pauses.takeRequests();
}

void Clock::useRealTime()
{
    pauses = {};
}
