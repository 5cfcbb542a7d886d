/*
 * Waits in a nested event loop that a precise single-shot timer quits.
 */
#include "platform/Pause.h"

#include <QEventLoop>
#include <QTimer>

void Pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
