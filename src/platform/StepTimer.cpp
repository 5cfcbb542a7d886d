/*
 * Runs one single-shot step either on a real precise QTimer or on the test clock, choosing when
 * start() is called. stop() and the destructor always cancel on the test clock, so no step stays
 * scheduled for a deleted timer.
 */
#include "platform/StepTimer.h"

#include "platform/Clock.h"

#include <QTimer>

StepTimer::StepTimer(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &StepTimer::timeout);
}

StepTimer::~StepTimer()
{
    Clock::cancelOnTestClock(this);
}

void StepTimer::start(int milliseconds)
{
    // The choice is made at each start, so a test switching clocks affects the next step only.
    if (Clock::onTestClock())
        Clock::scheduleOnTestClock(this, milliseconds);
    else
        m_timer->start(std::max(milliseconds, 0));
}

void StepTimer::stop()
{
    Clock::cancelOnTestClock(this);
    m_timer->stop();
}

bool StepTimer::isActive() const
{
    // Active on either clock, since only one of them holds the pending step.
    return m_timer->isActive() || Clock::pendingOnTestClock(this);
}
