#pragma once

#include "emission/designer/DesignerLayout.h"
#include "emission/designer/HandleDrag.h"
#include "platform/WorkingFolder.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A layout designer window: the page picture with one handle per block of the sheet, the options
// beside it, the reset button and "Procede a emissão". The description of the designer says which of all
// these it has. The window is made once at start-up with the layout read from its file, and is
// hidden and shown again for each emission of its model; closing it ends the emission and writes
// the layout to the file.
class LayoutDesigner : public QWidget
{
    Q_OBJECT

public:
    LayoutDesigner(const DesignerDescription &description, const WorkingFolder &folder,
                   QWidget *parent = nullptr);
    ~LayoutDesigner() override;

    const DesignerLayout &layout() const { return m_layout; }

    // The print run hands its emission over (DesignerLayout::startEmission); the window comes to
    // the front.
    void startEmission(int frames, bool twoCardsPerSheet);

signals:
    // "Procede a emissão": the sheets composed from this layout and previewed.
    void emissionWanted(const DesignerLayout &layout);
    // The window closed: the card table goes before the layout is written.
    void emissionEnded();

public slots:
    void ButtonRecolClick();
    void ButtonEmiteClick();
    void ButtonFonteClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int buildOptions(int left);
    int buildFontPanel(int left, int top);
    void showLayout();
    void showHandle(int index);
    void showPanel();

    DesignerLayout m_layout;
    // Why the stored layout could not be read, until the operator has been told.
    QString m_layoutProblem;
    HandleDrag m_drag;
    WorkingFolder m_folder;
    QFrame *m_panel = nullptr;
    QLabel *m_page = nullptr;
    QList<QPushButton *> m_handles;
    QList<QCheckBox *> m_checks;
    QList<QLineEdit *> m_counts;
    QRadioButton *m_twoOnA4 = nullptr;
    QRadioButton *m_oneOnA5 = nullptr;
    QLabel *m_fontName = nullptr;
    QLabel *m_fontSize = nullptr;
    QLabel *m_fontBold = nullptr;
    QLabel *m_fontColour = nullptr;
    QLabel *m_cellBackground = nullptr;
};
