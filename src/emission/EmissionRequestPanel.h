#pragma once

#include "emission/EmissionCatalogue.h"
#include "emission/PrintRun.h"

#include <QFrame>

class AppearanceSettings;
class CardColoursPanel;
class ColumnTitlesPanel;
class PrizeTextsPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The emission request: the sheet model chosen in the menu, the first card and the quantity, the
// frame or line count of the models that ask for one, and the choice of 2 or 3 cards per sheet.
// The appearance settings' panels (colours, prize texts, column titles) sit inside it, shown or
// hidden as the model needs. "OK" starts the print run, which the emission session owns.
class EmissionRequestPanel : public QFrame
{
    Q_OBJECT

public:
    EmissionRequestPanel(PrintRun &run, AppearanceSettings &appearance, QString pdfHelpAddress,
                         QWidget *parent = nullptr);

    // The model last chosen; null before any.
    const SheetModel *model() const { return m_model; }
    int modelCode() const { return m_model ? m_model->modelCode : 0; }

    // Shows the stored appearance settings (at start-up, once they are open).
    void reloadAppearance();

    // The menu item's handler: the request as the model needs it, then shown.
    void chooseModel(const SheetModel &model, const QString &menuCaption);

public slots:
    void OpenRequestPanel();
    void EditCIEnter();
    void EditQTEnter();
    void EditCIExit();
    void EditQTExit();
    void ButtonOkClick();
    void ButtonCancelaClick();
    void ButtonPDFClick();

signals:
    // "Imagem de fundo da cartela": the main window brings its picture panel to the front.
    void backgroundPictureWanted();
    // A designer model's run: the card table is built and the designer shows the frames asked for,
    // one card of two or of three across the page for the model that asks.
    void designerWanted(int modelCode, int frames, bool twoCardsPerSheet);
    // A prize text or column title was stored: whatever shows the titles takes them again.
    void columnTitlesMayHaveChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAppearanceVisible(SheetModel::Hides hides);
    void showAppearance();
    void output(ReportForm &form, SheetOutput output);

    AppearanceSettings &m_appearance;
    QString m_pdfHelpAddress;
    PrintRun &m_run;
    const SheetModel *m_model = nullptr;

    QLabel *m_modelName = nullptr;
    QLineEdit *m_firstCardEdit = nullptr;
    QLineEdit *m_quantityEdit = nullptr;
    QFrame *m_countBox = nullptr;
    QLabel *m_countCaption = nullptr;
    QLabel *m_countRange = nullptr;
    QLineEdit *m_countEdit = nullptr;
    QRadioButton *m_twoPerSheet = nullptr;
    QRadioButton *m_threePerSheet = nullptr;
    CardColoursPanel *m_colours = nullptr;
    PrizeTextsPanel *m_prizes = nullptr;
    ColumnTitlesPanel *m_titles = nullptr;
};
