#pragma once

#include <QString>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

// Queues a key press the way the desktop delivers one: through the window system's queue, from
// which the event loop hands it to the window's focused control, unless the loop runs without
// user input, when it stays queued for the next loop that takes it. QTest's own key presses are
// handed over at once and could not show that wait.
inline void queueDesktopKeyPress(QWindow *window, Qt::Key key, const QString &text)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, QEvent::KeyPress, key, Qt::NoModifier, text);
}
