#pragma once

#include "carddata/appearance/SettingsBoxesPanel.h"

// Twelve boxes (EditPremio1 at the top) for what each frame of a multi-frame sheet is played for;
// box k is stored in premiok.
class PrizeTextsPanel : public SettingsBoxesPanel
{
    Q_OBJECT

public:
    PrizeTextsPanel(AppearanceSettings &settings, QWidget *parent);
};
