/*
 * Drags a layout's handles with the mouse and turns arrow keys into nudges. Press must come before
 * move and release, and release always ends the capture.
 */
#include "emission/designer/HandleDrag.h"

#include "emission/designer/DesignerLayout.h"

void HandleDrag::press(int handle, QPoint inHandle)
{
    m_handle = handle;
    m_grabbedAt = inHandle;
}

bool HandleDrag::move(QPoint inHandle)
{
    if (!capturing())
        return false;
    // The pointer is given inside a handle that has already followed earlier moves, so each move
    // adds only the new offset: grabbed at (5,5), pointer now at (8,4), the handle moves by
    // (3,-1).
    m_layout.setPosition(m_handle, m_layout.position(m_handle) + inHandle - m_grabbedAt);
    return true;
}

bool HandleDrag::release(QPoint inHandle)
{
    const bool moved = move(inHandle);
    m_handle = -1;
    return moved;
}

std::optional<QPoint> keyboardNudge(int key, Qt::KeyboardModifiers modifiers)
{
    const int step = modifiers.testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-step, 0);
    case Qt::Key_Right:
        return QPoint(step, 0);
    case Qt::Key_Up:
        return QPoint(0, -step);
    case Qt::Key_Down:
        return QPoint(0, step);
    default:
        return std::nullopt;
    }
}
