#pragma once

#include "carddata/appearance/SettingsBoxesPanel.h"

// The prize texts printed on the frames of the multi-frame sheet models: twelve boxes, named
// EditPremio1 to EditPremio12 from top to bottom, bound to premio1 to premio12.
class PanelPremios : public SettingsBoxesPanel
{
    Q_OBJECT

public:
    PanelPremios(AppearanceSettings &settings, QWidget *parent);
};
