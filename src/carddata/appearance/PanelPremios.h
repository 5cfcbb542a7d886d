#pragma once

#include "carddata/appearance/SettingsBoxesPanel.h"

// Twelve boxes (EditPremio1 at the top) for what each frame of a multi-frame sheet is played for;
// box k is stored in premiok.
class PanelPremios : public SettingsBoxesPanel
{
    Q_OBJECT

public:
    PanelPremios(AppearanceSettings &settings, QWidget *parent);
};
