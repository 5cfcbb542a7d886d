#pragma once

#include "carddata/appearance/SettingsBoxesPanel.h"

// The five column titles printed above the card columns: one-character boxes, named EditLb,
// EditLi, EditLn, EditLg and EditLo from left to right, bound to the fields of the same letters.
class ColumnTitlesPanel : public SettingsBoxesPanel
{
    Q_OBJECT

public:
    ColumnTitlesPanel(AppearanceSettings &settings, QWidget *parent);
};
