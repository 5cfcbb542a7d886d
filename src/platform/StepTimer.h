#pragma once

#include <QObject>

class QTimer;

// One step of something the operator watches (a ball's picture growing, a digit rolling, a
// tie-break number appearing): fires timeout() once, the given time after start(), and the caller
// moves to its next step. The window goes on handling events in between, so nothing waits inside
// a handler. On the test clock (see Clock) the step fires only when the test moves the clock past
// it, so code driven by steps is tested without waiting.
class StepTimer : public QObject
{
    Q_OBJECT

public:
    explicit StepTimer(QObject *parent = nullptr);
    ~StepTimer() override;

    // Starts again from now when already running. Zero or less fires at the next turn of the
    // event loop (on the test clock, at the next move of the clock, by nothing).
    void start(int milliseconds);
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    QTimer *m_timer; // real time only
};
