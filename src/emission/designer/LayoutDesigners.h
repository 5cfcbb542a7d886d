#pragma once

#include <QObject>

#include <map>

class AppearanceSettings;
class DesignerLayout;
class EmissionRequestPanel;
class LayoutDesigner;
class PrintRun;
class QWidget;
class WorkingFolder;

// The six designer windows, made once when the program starts, and the emissions they take over:
// the request hands a designer model of the print run over to its window, "Procede a emissão" composes
// the model's form from the window's layout and previews it over the run's card table, as often as
// the operator wants, and closing the window ends the run, which deletes the card table.
class LayoutDesigners : public QObject
{
    Q_OBJECT

public:
    LayoutDesigners(const EmissionRequestPanel &request, PrintRun &run, const AppearanceSettings &appearance,
                    const WorkingFolder &folder, QWidget *mainWindow);

    // The window of a designer model; null for other models.
    LayoutDesigner *window(int modelCode) const;

private:
    void startEmission(int modelCode, int frames, bool twoCardsPerSheet);
    void preview(int modelCode, const DesignerLayout &layout);

    PrintRun &m_run;
    const AppearanceSettings &m_appearance;
    std::map<int, LayoutDesigner *> m_windows; // owned by the main window
};
