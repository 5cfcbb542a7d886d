/*
 * Supplies the current time, either real or a test clock that moves only when a test advances it.
 * StepTimer schedules steps here. advanceTestClock fires the due steps in time order, setting
 * testNow to each step's due moment before emitting its timeout. runPendingSteps keeps advancing
 * until no step is left. Each positive delay scheduled is recorded as a pause for takePauses.
 */
#include "platform/Clock.h"

#include "platform/StepTimer.h"
#include "platform/TestRecorder.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// A step waiting on the test clock. Steps due at the same moment fire in the order started.
struct DueStep
{
    QDateTime due;
    quint64 order;
    // A destroyed timer leaves a null entry, which fires nothing.
    QPointer<StepTimer> timer;
};

TestRecorder<int> pauses; // recording while the test clock runs
QDateTime testNow;
std::vector<DueStep> dueSteps;
quint64 nextOrder = 0;

// The earliest step due at or before the limit; none when no step is.
std::vector<DueStep>::iterator firstDue(const QDateTime &limit)
{
    const auto earlier = [](const DueStep &a, const DueStep &b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    };
    const auto first = std::min_element(dueSteps.begin(), dueSteps.end(), earlier);
    // Steps due at the same moment are ordered by start: with orders 3 and 5 both due at 100,
    // order 3 comes first.
    return first != dueSteps.end() && first->due <= limit ? first : dueSteps.end();
}

} // namespace

QDateTime Clock::now()
{
    return pauses.isRecording() ? testNow : QDateTime::currentDateTime();
}

bool Clock::onTestClock()
{
    return pauses.isRecording();
}

void Clock::scheduleOnTestClock(StepTimer *timer, int milliseconds)
{
    cancelOnTestClock(timer);
    if (milliseconds > 0)
        pauses.record(milliseconds);
    // Any earlier step of the same timer is replaced. A zero or negative delay is due at once and
    // is not counted as a pause.
    dueSteps.push_back({testNow.addMSecs(std::max(milliseconds, 0)), nextOrder++, timer});
}

void Clock::cancelOnTestClock(const StepTimer *timer)
{
    // Also drops entries whose timer has been destroyed.
    std::erase_if(dueSteps, [timer](const DueStep &step) { return step.timer == timer || !step.timer; });
}

bool Clock::pendingOnTestClock(const StepTimer *timer)
{
    return std::any_of(dueSteps.begin(), dueSteps.end(),
                       [timer](const DueStep &step) { return step.timer == timer; });
}

void Clock::useTestClock(const QDateTime &start)
{
    pauses.start();
    testNow = start;
    dueSteps.clear();
}

void Clock::advanceTestClock(qint64 milliseconds)
{
    const QDateTime target = testNow.addMSecs(milliseconds);
    // Searches again after each firing, since a timeout may schedule or cancel steps. A step a
    // handler schedules within the target fires in this same call.
    for (auto step = firstDue(target); step != dueSteps.end(); step = firstDue(target)) {
        const DueStep fired = *step;
        dueSteps.erase(step);
        testNow = fired.due;
        if (fired.timer)
            emit fired.timer->timeout();
    }
    testNow = target;
}

qint64 Clock::runPendingSteps()
{
    const QDateTime start = testNow;
    while (!dueSteps.empty()) {
        const auto latest =
            std::max_element(dueSteps.begin(), dueSteps.end(),
                             [](const DueStep &a, const DueStep &b) { return a.due < b.due; });
        // Jumps to the latest due step; steps added meanwhile keep the loop going until none
        // remain.
        advanceTestClock(std::max<qint64>(testNow.msecsTo(latest->due), 0));
    }
    return start.msecsTo(testNow);
}

QList<int> Clock::takePauses()
{
    return pauses.takeRequests();
}

void Clock::useRealTime()
{
    pauses = {};
    dueSteps.clear();
}
