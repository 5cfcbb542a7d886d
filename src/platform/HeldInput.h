#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;

// While it lives, the operator's keys and clicks wait instead of reaching the program; when it
// ends they are handed on in the order they came, as if typed just then. For a short animation
// that nothing may interrupt while the window still repaints: a ball typed during a ball's flight
// is entered after it, never in the middle. Keyboard shortcuts act at once, as they start nothing
// that the animation could be caught in.
class HeldInput : public QObject
{
public:
    HeldInput();
    ~HeldInput() override;
    HeldInput(const HeldInput &) = delete;
    HeldInput &operator=(const HeldInput &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held
    {
        QPointer<QObject> window;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
};
