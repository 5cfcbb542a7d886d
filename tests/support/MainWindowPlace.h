#pragma once

#include "shell/MainPanels.h"

#include <QWidget>

// Gives a panel tried on its own the place the main window gives it, so that what is checked
// against its size is checked against the size the operator sees.
inline void placeAsInMainWindow(QWidget *panel)
{
    for (const PanelPlace &place : mainPanelPlaces()) {
        if (place.name == panel->objectName())
            panel->setGeometry(place.geometry);
    }
}
