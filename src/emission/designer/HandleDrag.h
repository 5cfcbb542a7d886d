#pragma once

#include <QPoint>
#include <Qt>

#include <optional>

class DesignerLayout;

// A handle dragged with the mouse. The pointer's place is always given inside the handle being
// dragged, and the handle moves so that the point where it was grabbed stays under the pointer:
// whole pixels, no snapping, no bounds.
class HandleDrag
{
public:
    explicit HandleDrag(DesignerLayout &layout) : m_layout(layout) {}

    // The button goes down on a handle: it is captured, the grab point remembered.
    void press(int handle, QPoint inHandle);
    // The pointer moves while a handle is captured: false when none is.
    bool move(QPoint inHandle);
    // The button comes up: the last move, then the capture ends.
    bool release(QPoint inHandle);

    bool capturing() const { return m_handle >= 0; }
    int handle() const { return m_handle; }

private:
    DesignerLayout &m_layout;
    int m_handle = -1;
    QPoint m_grabbedAt;
};

// How far an arrow key moves the handle that has the focus: one pixel, ten with Shift; none for
// any other key.
std::optional<QPoint> keyboardNudge(int key, Qt::KeyboardModifiers modifiers);
