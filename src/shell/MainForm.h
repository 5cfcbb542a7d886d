#pragma once

#include "carddata/AuthCode.h"
#include "carddata/CardBankLoader.h"
#include "carddata/CardPassword.h"
#include "carddata/appearance/AppearanceSettings.h"
#include "platform/InstallationSettings.h"
#include "platform/LocalTable.h"
#include "platform/WorkingFolder.h"
#include "validation/ValidationRegister.h"

#include <QMainWindow>

#include <memory>

class CardBank;
class MainMenu;
class PanelLista;
class PanelSenha;
class PanelTexto;
class PanelValidacao;
class QFrame;
class QLabel;
class QLineEdit;
class TFormInc;

// The main window: the menu, the pictures and every working panel of the program, and the owner,
// for the whole run, of the card bank, the card password, the issuer number and the tables that
// stay open from start-up to exit.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1328;
    static constexpr int kClientHeight = 676;

    // Runs the start-up set-up. When it cannot complete, the reason has been shown and
    // startupSucceeded() is false: the program must end without showing the window.
    TMainForm(const WorkingFolder &folder, const QString &desktopFolder, QWidget *parent = nullptr);
    ~TMainForm() override;

    bool startupSucceeded() const { return m_startupSucceeded; }
    // The windows beside the main window, created hidden once the start-up has succeeded.
    void createSecondaryWindows();
    const CardBank &cardBank() const { return *m_bank; }
    const CardPassword &cardPassword() const { return m_password; }
    const ValidationRegister &validationRegister() const { return m_register; }
    int issuerNumber() const { return m_settings.issuerNumber; }
    CardBankLoad::Source cardBankSource() const { return m_bankSource; }
    MainMenu &mainMenu() const { return *m_menu; }

public slots:
    void FormActivate();
    void MenuDiretaClick();
    void MenuLoteClick();
    void MenuSairClick();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FormCreate(const QString &desktopFolder);
    bool prepareTables();
    void applySquareColours();
    void buildCentralArea();
    void buildPanels();
    QFrame *emptyPanel(const QString &name);
    void connectMenu();
    void showPanel(const QString &name);
    void loadPicture(QLabel *picture, const QString &fileName) const;

    WorkingFolder m_folder;
    InstallationSettings m_settings;
    std::unique_ptr<CardBank> m_bank;
    CardBankLoad::Source m_bankSource = CardBankLoad::Source::BuiltIn;
    CardPassword m_password;
    CardAuthenticator m_authenticator;
    int m_kitSize = 0;
    bool m_startupSucceeded = false;

    AppearanceSettings m_appearance;  // TablePre
    LocalTable m_scoring;             // TableSor
    LocalTable m_luckySpin;           // TableRod
    ValidationRegister m_register;    // TableVali

    std::unique_ptr<MainMenu> m_menu;
    QWidget *m_client = nullptr;
    QLabel *m_imageApresenta = nullptr;
    PanelSenha *m_panelSenha = nullptr;
    PanelValidacao *m_panelValidacao = nullptr;
    PanelLista *m_panelLista = nullptr;
    PanelTexto *m_panelTexto = nullptr;
    TFormInc *m_formInc = nullptr;
};
