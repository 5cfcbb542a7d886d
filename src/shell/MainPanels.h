#pragma once

#include <QRect>
#include <QString>

#include <vector>

// The working screens of the main window: each a panel, hidden at start-up, at its fixed place.
struct PanelPlace
{
    QString name;
    QRect geometry;
};

const std::vector<PanelPlace> &mainPanelPlaces();
