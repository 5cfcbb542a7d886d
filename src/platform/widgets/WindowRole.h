#pragma once

class QWidget;

// A top-level window made from a plain QWidget is shown to screen readers and automation as a
// "filler" without a name; this makes it known as a window named by its title, as Qt's dialogs and
// main windows already are. Call it in the window's constructor.
void presentAsWindow(QWidget &window);
