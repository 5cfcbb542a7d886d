#pragma once

class QWidget;

// Puts a top-level window's frame, title bar included, at the top-left corner of the screen.
// Before the window is mapped Qt does not know the frame that the window manager will add, and
// a plain move() then puts the client area at the corner with the title bar above the screen,
// where the window can be neither read nor dragged. So the window is moved again once it is first
// exposed, when the window manager has framed it.
void placeFrameAtTopLeft(QWidget *window);
