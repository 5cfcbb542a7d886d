#pragma once

class QWidget;

// Moves a top-level window so that its title bar, not just its contents, starts at the screen's
// corner. Qt learns the frame's size only after the window manager has framed the window, so an
// early move leaves the title bar off-screen; the window is moved again at its first exposure.
void placeFrameAtTopLeft(QWidget *window);
