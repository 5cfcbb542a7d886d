/*
 * Builds one hidden designer window per designer description, keyed by model code, and routes each
 * emission through it. The request panel's designerWanted reaches startEmission, which hands the
 * emission to that model's window. The window's emissionWanted leads to preview, which composes
 * the run's form for that model from the layout and shows it over the run's card rows. Closing the
 * window ends the run.
 */
#include "emission/designer/LayoutDesigners.h"

#include "carddata/appearance/AppearanceSettings.h"
#include "emission/EmissionRequestPanel.h"
#include "emission/designer/DesignerComposition.h"
#include "emission/designer/LayoutDesigner.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPreview.h"

LayoutDesigners::LayoutDesigners(const EmissionRequestPanel &request, PrintRun &run,
                                 const AppearanceSettings &appearance, const WorkingFolder &folder,
                                 QWidget *mainWindow)
    : QObject(mainWindow), m_run(run), m_appearance(appearance)
{
    for (const DesignerDescription &description : designerDescriptions()) {
        // The main window is the Qt parent and deletes the window, so m_windows keeps plain
        // pointers; the model code is captured by value so each window's lambda previews its own
        // model.
        auto *window = new LayoutDesigner(description, folder, mainWindow);
        window->hide();
        const int model = description.modelCode;
        connect(window, &LayoutDesigner::emissionWanted, this,
                [this, model](const DesignerLayout &layout) { preview(model, layout); });
        connect(window, &LayoutDesigner::emissionEnded, this, [this] { m_run.end(); });
        m_windows.emplace(model, window);
    }
    connect(&request, &EmissionRequestPanel::designerWanted, this, &LayoutDesigners::startEmission);
}

LayoutDesigner *LayoutDesigners::window(int modelCode) const
{
    const auto found = m_windows.find(modelCode);
    // A model without a window gives null, so startEmission ignores requests for it.
    return found == m_windows.end() ? nullptr : found->second;
}

void LayoutDesigners::startEmission(int modelCode, int frames, bool twoCardsPerSheet)
{
    if (LayoutDesigner *designer = window(modelCode))
        designer->startEmission(frames, twoCardsPerSheet);
}

void LayoutDesigners::preview(int modelCode, const DesignerLayout &layout)
{
    ReportForm *form = m_run.form(modelCode);
    // If the run has no form for this model, nothing is composed or previewed.
    if (!form)
        return;
    // The layout is written into the run's form before the document is built from it; the preview
    // is parented to the designer window.
    composeSheets(layout, *form, m_appearance.backgroundPicture());
    ReportDocument document(*form, m_run.cardRows());
    ReportPreview::show(document, window(modelCode));
}
