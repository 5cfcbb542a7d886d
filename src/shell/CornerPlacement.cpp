/*
 * Moves a top-level window to the corner twice: at once, and again when a filter on its native
 * window sees the first Expose event, after which the filter deletes itself.
 */
#include "shell/CornerPlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class FirstExposureMove : public QObject
{
public:
    FirstExposureMove(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            m_window->move(0, 0);
            deleteLater();
        }
        // The event is never consumed, so the exposure is still handled normally.
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void placeFrameAtTopLeft(QWidget *window)
{
    window->move(0, 0);
    window->winId(); // creates the native window, whose exposure is awaited
    window->windowHandle()->installEventFilter(new FirstExposureMove(window));
}
