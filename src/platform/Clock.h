#pragma once

#include <QDateTime>
#include <QList>

class StepTimer;

// The program's one view of time: the wall clock, and the steps of what the operator watches
// (see StepTimer). Tests switch it to a test clock that they set and move on: a step then fires
// when the test moves the clock past its time, and the length of every step started is recorded,
// so that code driven by steps is tested without waiting.
class Clock
{
public:
    static QDateTime now();

    // --- for tests ---
    static void useTestClock(const QDateTime &start);
    // Moves the test clock on, firing in time order every step that falls due on the way, those
    // started by the steps themselves included.
    static void advanceTestClock(qint64 milliseconds);
    // Moves the test clock on until no step is left waiting; returns the time it moved.
    static qint64 runPendingSteps();
    // The lengths of the steps started since the last call, in order.
    static QList<int> takePauses();
    static void useRealTime();

private:
    friend class StepTimer;
    static bool onTestClock();
    static void scheduleOnTestClock(StepTimer *timer, int milliseconds);
    static void cancelOnTestClock(const StepTimer *timer);
    static bool pendingOnTestClock(const StepTimer *timer);
};
