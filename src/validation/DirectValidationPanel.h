#pragma once

#include <QFrame>

struct CardAuthenticator;
class QLabel;
class QLineEdit;
class QPushButton;
class RegisterModel;
class RowGrid;
class TextImportPanel;
class ValidationRegister;

// The direct-validation panel, built for a scanner in one hand: each code is checked and
// registered at once. Emptying the register asks for a typed phrase, since it cannot be undone;
// the menu goes away meanwhile so the operator leaves through the panel's own exit.
class DirectValidationPanel : public QFrame
{
    Q_OBJECT

public:
    DirectValidationPanel(ValidationRegister &reg, const CardAuthenticator &authenticator,
                          QWidget *parent = nullptr);

    // MenuDiretaClick: hides the main menu, shows the panel with the focus in EditVal, the grid on
    // the last entry and the count. "Última validada" keeps its text.
    void open();
    // After an entry, or an import that registered cards while the panel is shown: "Última
    // validada" shows the last card inserted (0 for none), the grid goes to the last entry, the
    // count is refreshed and EditVal emptied.
    void showEntryResult(int lastInserted);
    // The text-file import's panel, shown by the keyword IMPORTAR.
    TextImportPanel *importPanel() const { return m_panelImp; }

signals:
    // False while the panel is shown: the main window hides its six top-level menu items.
    void mainMenuVisible(bool visible);

public slots:
    void SaiEnter();
    void ButtonSaiValClick();
    void ButtonInivalClick();
    void ButtonDescConfirmaClick();
    void ButtonZeraDesisteClick();

private:
    void buildEntryArea();
    void buildDeletionPanel();
    void showCount();
    void goToLastEntry();
    void validateCards(int first, int last, bool oneCard);

    ValidationRegister &m_register;
    const CardAuthenticator &m_authenticator;
    RegisterModel *m_model = nullptr;

    QLabel *m_labelValidadas = nullptr;
    QLabel *m_labelUltval = nullptr;
    QLineEdit *m_editVal = nullptr;
    RowGrid *m_grid = nullptr;
    TextImportPanel *m_panelImp = nullptr;
    QFrame *m_panelDelMov = nullptr;
    QLineEdit *m_editDesc = nullptr;
};
