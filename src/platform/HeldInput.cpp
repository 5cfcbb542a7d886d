#include "platform/HeldInput.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldInput::HeldInput()
{
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Posted, not sent: they are handled once the code that ends the hold has returned, as the
    // desktop's own events would be.
    for (Held &held : m_held) {
        if (held.window)
            QCoreApplication::postEvent(held.window, held.event.release());
    }
}

// Caught where the desktop delivers them, at the window, before any control sees them: replayed
// there, they find the control that has the keyboard or lies under the mouse at that time.
bool HeldInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWindowType() && isUserInput(event->type())) {
        m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    return QObject::eventFilter(watched, event);
}
