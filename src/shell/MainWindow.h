#pragma once

#include "shell/DesktopShortcut.h"

#include <QMainWindow>

#include <memory>

class BallAnnouncer;
class CardCheckWindow;
class CardListingPanel;
class CartgrafExportPanel;
class CsvImportPanel;
class DirectValidationPanel;
class DrawPanel;
class DrawTypePanel;
class EmissionRequestPanel;
class EmissionSession;
class EventSession;
class HallDisplay;
class LotValidationWindow;
class LuckySpinPanel;
class MainMenu;
class PasswordPanel;
class PicturePanel;
class QFrame;
class QLabel;
class StationImportPanel;
class WinnersWindow;

// The main window: the menu, the pictures and every working panel of the program. It shows the
// event session and hands the operator's commands to it; the session owns the state.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1328;
    static constexpr int kClientHeight = 676;

    // Builds the window and runs the start-up. When the start-up cannot complete, the reason has
    // been shown and startupSucceeded() is false: the program must end without showing the window.
    MainWindow(EventSession &session, const DesktopPlaces &desktop, QWidget *parent = nullptr);
    ~MainWindow() override;

    bool startupSucceeded() const { return m_startupSucceeded; }
    // The windows beside the main window, created hidden once the start-up has succeeded.
    void createSecondaryWindows();
    MainMenu &mainMenu() const { return *m_menu; }
    // At start-up, once the window shows: a draw the program stopped in the middle of is offered
    // for resuming; a record that cannot be read is reported and kept.
    void offerInterruptedDraw();

public slots:
    void FormActivate();
    void MenuDiretaClick();
    void MenuLoteClick();
    void MenuSairClick();
    void MenuSorteioClick();
    // The board shows the letters the organiser chose; whatever changes them calls this again.
    void ApplyColumnTitles();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool FormCreate(const DesktopPlaces &desktop);
    void buildCentralArea();
    void buildPanels();
    void connectMenu();
    void connectDraw();
    void showPanel(QWidget *panel);

    EventSession &m_session;
    std::unique_ptr<EmissionSession> m_emission;
    bool m_startupSucceeded = false;

    std::unique_ptr<MainMenu> m_menu;
    QWidget *m_client = nullptr;
    QLabel *m_imageApresenta = nullptr;

    PasswordPanel *m_panelSenha = nullptr;
    DirectValidationPanel *m_panelValidacao = nullptr;
    CsvImportPanel *m_panelImpTxt = nullptr;
    StationImportPanel *m_panelSentrix = nullptr;
    CardListingPanel *m_panelLista = nullptr;
    CartgrafExportPanel *m_panelTexto = nullptr;
    BallAnnouncer *m_announcer = nullptr; // owned by its picture frame
    DrawTypePanel *m_panelTSor = nullptr;
    DrawPanel *m_panelSorteio = nullptr;
    // Panels still to be built: shown empty, by name.
    LotValidationWindow *m_formInc = nullptr;
    WinnersWindow *m_formVenc = nullptr;
    CardCheckWindow *m_formConf = nullptr;
    HallDisplay *m_hallDisplay = nullptr;
    LuckySpinPanel *m_panelGirar = nullptr;
    EmissionRequestPanel *m_panelFiltraCar = nullptr;
    PicturePanel *m_panelFundo = nullptr;
    PicturePanel *m_panelApresenta = nullptr;
};
