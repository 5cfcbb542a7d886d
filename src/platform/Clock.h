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
    // What a pause does with the operator's keys and clicks that come while it waits.
    enum class UserInput
    {
        // Handled at once: the caller refuses the commands it must not take meanwhile.
        Handled,
        // Kept waiting and handled after the pause, in order: for the steps of an animation that
        // nothing the operator does may interrupt, while the window still repaints at every step.
        Held
    };

    static QDateTime now();

    // Waits the given number of milliseconds while window events go on being handled, so the
    // window stays responsive. On the test clock, the events already waiting are handled once.
    // Zero or less returns at once.
    static void pause(int milliseconds, UserInput input = UserInput::Handled);

    // --- for tests ---
    static void useTestClock(const QDateTime &start);
    static void advanceTestClock(qint64 milliseconds);
    static QList<int> takePauses();
    static void useRealTime();
};
