#pragma once

#include <QHash>
#include <QMainWindow>

#include <memory>

class BallAnnouncer;
class EventSession;
class MainMenu;
class PanelImpTxt;
class PanelLista;
class PanelSentrix;
class PanelSenha;
class PanelSorteio;
class PanelTSor;
class PanelTexto;
class PanelValidacao;
class QFrame;
class QLabel;
class QLineEdit;
class TFormInc;
class TFormConf;
class TFormVenc;

// The main window: the menu, the pictures and every working panel of the program. It shows the
// event session and hands the operator's commands to it; the session owns the state.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1328;
    static constexpr int kClientHeight = 676;

    // Builds the window and runs the start-up. When the start-up cannot complete, the reason has
    // been shown and startupSucceeded() is false: the program must end without showing the window.
    TMainForm(EventSession &session, const QString &desktopFolder, QWidget *parent = nullptr);
    ~TMainForm() override;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FormCreate(const QString &desktopFolder);
    void applySquareColours();
    void buildCentralArea();
    void buildPanels();
    void buildEmissionSamples(QFrame *emissionRequest, QFrame *backgroundPanel);
    QFrame *emptyPanel(const QString &name);
    void connectMenu();
    void connectDraw();
    void showPanel(QWidget *panel);
    void loadPicture(QLabel *picture, const QString &fileName) const;

    EventSession &m_session;
    bool m_startupSucceeded = false;

    std::unique_ptr<MainMenu> m_menu;
    QWidget *m_client = nullptr;
    QLabel *m_imageApresenta = nullptr;
    QLineEdit *m_editImagemFundo = nullptr;
    QLineEdit *m_editImagemApresenta = nullptr;
    QLabel *m_imageFundo = nullptr;
    QFrame *m_shapeCor = nullptr;
    QLabel *m_labelCor = nullptr;

    PanelSenha *m_panelSenha = nullptr;
    PanelValidacao *m_panelValidacao = nullptr;
    PanelImpTxt *m_panelImpTxt = nullptr;
    PanelSentrix *m_panelSentrix = nullptr;
    PanelLista *m_panelLista = nullptr;
    PanelTexto *m_panelTexto = nullptr;
    BallAnnouncer *m_announcer = nullptr; // owned by its picture frame
    PanelTSor *m_panelTSor = nullptr;
    PanelSorteio *m_panelSorteio = nullptr;
    // Panels still to be built: shown empty, by name.
    QHash<QString, QFrame *> m_emptyPanels;
    TFormInc *m_formInc = nullptr;
    TFormVenc *m_formVenc = nullptr;
    TFormConf *m_formConf = nullptr;
};
