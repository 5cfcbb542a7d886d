#pragma once

#include <QDateTime>
#include <QList>

// The program's one view of time: the wall clock, and the pause between the steps of something
// the operator watches (a drawn ball rolling in, a lot being closed). Tests switch it to a test
// clock that they set and move on; a pause then returns at once, moves the test clock on by its
// length and is recorded, so code that pauses can be tested without waiting.
class Clock
{
public:
    static QDateTime now();

    // Waits the given number of milliseconds while window events go on being handled, so the
    // window stays responsive; the caller is responsible for refusing commands meanwhile. On the
    // test clock, the events already waiting are handled once. Zero or less returns at once.
    static void pause(int milliseconds);

    // --- for tests ---
    static void useTestClock(const QDateTime &start);
    static void advanceTestClock(qint64 milliseconds);
    static QList<int> takePauses();
    static void useRealTime();
};
