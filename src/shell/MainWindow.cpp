#include "shell/MainWindow.h"

#include "carddata/PasswordPanel.h"
#include "carddata/appearance/PicturePanel.h"
#include "draw/BallAnnouncer.h"
#include "draw/CardCheckWindow.h"
#include "draw/DrawPanel.h"
#include "draw/DrawTypePanel.h"
#include "draw/HallDisplay.h"
#include "draw/WinnersWindow.h"
#include "emission/EmissionCatalogue.h"
#include "emission/EmissionRequestPanel.h"
#include "emission/EmissionSession.h"
#include "emission/designer/LayoutDesigners.h"
#include "exports/cartgraf/CartgrafExportPanel.h"
#include "exports/listing/CardListingPanel.h"
#include "manual/ProgramIdentity.h"
#include "platform/MessageBox.h"
#include "platform/widgets/PlacedWidgets.h"
#include "shell/CornerPlacement.h"
#include "shell/EventSession.h"
#include "shell/MainMenu.h"
#include "shell/MainPanels.h"
#include "shell/SystemPicture.h"
#include "spin/LuckySpinPanel.h"
#include "validation/CsvImportPanel.h"
#include "validation/DirectValidationPanel.h"
#include "validation/LotValidationWindow.h"
#include "validation/StationImportPanel.h"
#include "validation/TextImportPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>

using namespace PlacedWidgets;

namespace {

// The card bank's source, shown behind the pictures.
QColor backgroundColour(StartupReport::Background background)
{
    // Plain returns an invalid QColor, which FormCreate detects with isValid and then leaves the
    // palette alone.
    switch (background) {
    case StartupReport::Background::FullBank:
        return QColor(0, 128, 0); // green: the bank came from the database
    case StartupReport::Background::BankCopy:
        return QColor(128, 128, 0); // olive: the database failed, the bank came from its copy
    case StartupReport::Background::Plain:
        break;
    }
    return {};
}

} // namespace

// The EmissionSession is built here from parts of the event session and is owned by this window.
MainWindow::MainWindow(EventSession &session, const DesktopPlaces &desktop, QWidget *parent)
    : QMainWindow(parent), m_session(session),
      m_emission(std::make_unique<EmissionSession>(session.cardBank(), session.authenticator(),
                                                   session.folder(), session.settings().webAddressLabel))
{
    setObjectName("MainForm");
    m_menu = std::make_unique<MainMenu>(menuBar());
    buildCentralArea();
    buildPanels();
    connectMenu();
    // A working table written behind the draw that fails is said at once: the operator may still
    // act while the draw goes on, rather than learn of it at the exit.
    connect(&m_session.workingTables(), &BackgroundTableWriter::writeFailed, this,
            [this](const QString &failure) {
                MessageBox::information(this, EventSession::kTableCaption, failure);
            });
    // Failures of the event log are shown as they happen, each with its own caption and text.
    connect(&m_session.eventLog(), &EventLog::writeFailed, this,
            [this](const Notice &notice) { MessageBox::information(this, notice.caption, notice.text); });
    // FormCreate runs after every panel and connection exists, because it reloads panels and
    // announces the column titles.
    m_startupSucceeded = FormCreate(desktop);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildCentralArea()
{
    m_client = new QWidget(this);
    m_client->setObjectName("ClientArea");
    m_client->setAutoFillBackground(true);
    m_client->setMinimumSize(kClientWidth, kClientHeight);
    setCentralWidget(m_client);

    QLabel *system = label(m_client, "ImageSistema", {}, {291, 149, 387, 305});
    system->setScaledContents(true);
    system->setPixmap(drawSystemPicture({387, 305}));

    // This label is handed to the presentation PicturePanel, which loads the picture into it.
    m_imageApresenta = label(m_client, "ImageApresenta", {}, {975, 8, 345, 628});
    m_imageApresenta->setScaledContents(true);
}

void MainWindow::buildPanels()
{
    m_panelSenha = new PasswordPanel(m_session.cardPassword(), m_client);
    m_panelValidacao =
        new DirectValidationPanel(m_session.validationRegister(), m_session.authenticator(), m_client);
    m_panelImpTxt = new CsvImportPanel(m_session.validationRegister(), m_session.folder(), m_client);
    m_panelSentrix =
        new StationImportPanel(m_session.validationRegister(), m_session.authenticator(), m_client);
    m_panelLista = new CardListingPanel(m_session.cardBank(), m_session.folder(), m_client);
    m_panelTexto = new CartgrafExportPanel(m_session.cardBank(), m_session.authenticator(),
                                           m_session.folder(), m_client);
    // The frame holds the ball announcer, and the announcer must exist before DrawPanel, which is
    // given a reference to it.
    auto *pictureFrame = new QFrame(m_client);
    pictureFrame->setObjectName("PanelImagem");
    m_announcer = new BallAnnouncer(m_session.folder(), pictureFrame);
    m_panelTSor = new DrawTypePanel(m_session.drawSession(), m_client);
    m_panelSorteio = new DrawPanel(m_session.drawSession(), *m_announcer, m_client);
    // Joining makes the draw panel receive every column-title announcement made through
    // ApplyColumnTitles.
    m_session.columnTitles().join(m_panelSorteio, &DrawPanel::setColumnTitles);
    m_panelFiltraCar = new EmissionRequestPanel(m_emission->printRun(), m_session.appearance(),
                                                m_session.settings().helpPdfAddress, m_client);
    m_panelFundo =
        new PicturePanel(PictureSetting::background(), m_session.appearance(), m_session.folder(), m_client);
    m_panelApresenta = new PicturePanel(PictureSetting::presentation(), m_session.appearance(),
                                        m_session.folder(), m_client, m_imageApresenta);
    m_panelGirar = new LuckySpinPanel(m_session.validationRegister(), m_session.luckySpinTable(),
                                      m_session.folder(), m_client);

    // Every panel at its place, hidden.
    const QHash<QString, QWidget *> built = {
        {"PanelSenha", m_panelSenha},         {"PanelValidacao", m_panelValidacao},
        {"PanelLista", m_panelLista},         {"PanelTexto", m_panelTexto},
        {"PanelImagem", pictureFrame},        {"PanelTSor", m_panelTSor},
        {"PanelSorteio", m_panelSorteio},     {"PanelGirar", m_panelGirar},
        {"PanelFiltraCar", m_panelFiltraCar}, {"PanelImpTxt", m_panelImpTxt},
        {"PanelFundo", m_panelFundo},         {"PanelApresenta", m_panelApresenta},
        {"PanelSentrix", m_panelSentrix}};
    for (const PanelPlace &place : mainPanelPlaces()) {
        QWidget *panel = built.value(place.name);
        Q_ASSERT(panel);
        panel->setGeometry(place.geometry);
        panel->hide();
    }
}

void MainWindow::connectMenu()
{
    // Each model's menu item opens the emission request for that model, titled with the item's
    // caption.
    for (const SheetModel &model : emissionCatalogue()) {
        QAction *item = m_menu->action(QString::fromLatin1(model.menuItem));
        connect(item, &QAction::triggered, this, [this, &model, item] {
            // MainMenu doubles every '&' in a caption; this turns the pairs back into single
            // ampersands so the title reads as the table wrote it.
            m_panelFiltraCar->chooseModel(model, item->text().replace("&&", "&"));
        });
    }
    // The emission request can bring up the background-picture panel and prompt a refresh of the
    // column titles.
    connect(m_panelFiltraCar, &EmissionRequestPanel::backgroundPictureWanted, m_panelFundo,
            &PicturePanel::showPanel);
    connect(m_panelFiltraCar, &EmissionRequestPanel::columnTitlesMayHaveChanged, this,
            &MainWindow::ApplyColumnTitles);

    connect(m_menu->action("MenuList"), &QAction::triggered, this, [this] { showPanel(m_panelLista); });
    connect(m_menu->action("MenuSorteio"), &QAction::triggered, this, &MainWindow::MenuSorteioClick);
    connect(m_menu->action("MenuPremios"), &QAction::triggered, m_panelGirar,
            &LuckySpinPanel::MenuPremiosClick);
    connect(m_menu->action("MenuDireta"), &QAction::triggered, this, &MainWindow::MenuDiretaClick);
    connect(m_menu->action("MenuLote"), &QAction::triggered, this, &MainWindow::MenuLoteClick);
    connect(m_menu->action("MenuTxt"), &QAction::triggered, m_panelImpTxt, &CsvImportPanel::MenuTxtClick);
    connect(m_menu->action("MenuSentrix"), &QAction::triggered, m_panelSentrix,
            &StationImportPanel::MenuSentrixClick);
    connect(m_menu->action("MenuSenha"), &QAction::triggered, m_panelSenha, &PasswordPanel::showPanel);
    connect(m_menu->action("Gerararquivotextoparagrfica1"), &QAction::triggered, m_panelTexto,
            &CartgrafExportPanel::showPanel);
    connect(m_menu->action("MenuSair"), &QAction::triggered, this, &MainWindow::MenuSairClick);
    // One lambda serves the three screens that hide the top-level menu while they work and show it
    // again when they are left.
    const auto setMenuVisible = [this](bool visible) { m_menu->setTopLevelVisible(visible); };
    connect(m_panelValidacao, &DirectValidationPanel::mainMenuVisible, this, setMenuVisible);
    connect(m_panelSorteio, &DrawPanel::mainMenuVisible, this, setMenuVisible);
    connect(m_panelGirar, &LuckySpinPanel::mainMenuVisible, this, setMenuVisible);
    connectDraw();
}

void MainWindow::connectDraw()
{
    // Once the draw type is confirmed, the draw panel is shown ready to start.
    connect(m_panelTSor, &DrawTypePanel::confirmed, m_panelSorteio, &DrawPanel::showReady);
    // The site is copied into both lambdas, so later changes to the settings do not reach them.
    const QString site = m_session.settings().downloadSite;
    connect(m_panelTSor, &DrawTypePanel::soundDownloadRequested, this,
            [this, site] { BallAnnouncer::offerSoundDownload(this, site); });
    connect(m_panelTSor, &DrawTypePanel::pictureDownloadRequested, this,
            [this, site] { BallAnnouncer::offerPictureDownload(this, site); });
    // Failures to write the draw files are reported under the draw caption.
    connect(&m_session.drawFiles(), &DrawFiles::writeFailed, this, [this](const QString &message) {
        MessageBox::information(this, QStringLiteral("Sorteio"), message);
    });
}

void MainWindow::MenuSorteioClick()
{
    // The menu is hidden before the draw-type choice begins; the draw panel brings it back through
    // mainMenuVisible.
    m_menu->setTopLevelVisible(false);
    m_panelSorteio->clearLastBalls();
    // The draw-type panel is told whether the ball sounds and pictures are missing from the
    // working folder.
    m_panelTSor->enter(BallAnnouncer::soundsMissing(m_session.folder()),
                       BallAnnouncer::picturesMissing(m_session.folder()));
}

void MainWindow::offerInterruptedDraw()
{
    // There are three outcomes: no interrupted draw, so nothing is done; a record that cannot be
    // read, which is reported and not discarded; or a readable record, which is offered for
    // resuming.
    const DrawFiles::InterruptedDraw found = m_session.drawFiles().findInterruptedDraw();
    if (!found.found)
        return;
    const QString caption = QStringLiteral("Sorteio interrompido");
    if (!found.record) {
        MessageBox::information(this, caption, found.problem);
        return;
    }
    const int balls = found.record->drawnCount();
    const QString question =
        QStringLiteral("O último sorteio não foi encerrado: o programa parou com %1 pedra(s) sorteada(s). "
                       "Deseja retomá-lo de onde parou?\n\nSe responder Não, o sorteio interrompido será "
                       "descartado.")
            .arg(balls);
    // For example, a record stopped after 12 balls asks about 12 pedra(s); answering No discards
    // the record, and answering Yes resumes the draw with the menu hidden.
    if (MessageBox::question(this, caption, question) == MessageBox::Answer::No) {
        m_session.drawFiles().discardInterruptedDraw();
        return;
    }
    m_menu->setTopLevelVisible(false);
    m_panelSorteio->resume(*found.record);
}

void MainWindow::createSecondaryWindows()
{
    // Each secondary window is created hidden and is shown only through its own connections or
    // menu item.
    m_formInc = new LotValidationWindow(m_session.validationRegister(), m_session.authenticator(),
                                        m_session.folder(), this);
    m_formInc->hide();
    m_formVenc = new WinnersWindow(m_session.winnersTable(), m_session.draw(), m_session.cardBank(),
                                   m_session.validationRegister(), this);
    m_formVenc->hide();
    connect(m_panelSorteio, &DrawPanel::winnersWanted, m_formVenc, &WinnersWindow::bringToFront);
    // A scored ball brings the winners window forward only when the outcome asks for winners.
    connect(&m_session.drawSession(), &DrawSession::scored, m_formVenc, [this](const DrawOutcome &outcome) {
        if (outcome.winnersWanted())
            m_formVenc->bringToFront();
    });
    m_formConf = new CardCheckWindow(m_session.cardBank(), m_session.validationRegister(),
                                     m_session.authenticator(), m_session.draw(), this);
    m_formConf->hide();
    connect(m_panelSorteio, &DrawPanel::cardCheckWanted, m_formConf, &CardCheckWindow::ButtonConfClick);
    // The winners, card-check and hall windows join the same column-title announcements as the
    // draw panel.
    m_session.columnTitles().join(m_formVenc, &WinnersWindow::setColumnTitles);
    m_session.columnTitles().join(m_formConf, &CardCheckWindow::setColumnTitles);
    m_hallDisplay = new HallDisplay(m_session.drawSession(), this);
    m_hallDisplay->hide();
    connect(m_panelSorteio, &DrawPanel::hallDisplayWanted, m_hallDisplay, &HallDisplay::open);
    connect(m_panelSorteio, &DrawPanel::hallFullScreenWanted, m_hallDisplay, &HallDisplay::toggleFullScreen);
    connect(m_panelSorteio, &DrawPanel::hallFullScreenLeaveWanted, m_hallDisplay,
            &HallDisplay::leaveFullScreen);
    m_session.columnTitles().join(m_hallDisplay, &HallDisplay::setColumnTitles);
    // The designer windows live as long as the main window, which owns them.
    new LayoutDesigners(*m_panelFiltraCar, m_emission->printRun(), m_session.appearance(), m_session.folder(),
                        this);
}

void MainWindow::MenuDiretaClick()
{
    m_panelValidacao->open();
    m_panelValidacao->raise();
}

void MainWindow::MenuLoteClick()
{
    // m_formInc stays null until createSecondaryWindows has run.
    if (m_formInc)
        m_formInc->showForLotChoice();
}

void MainWindow::showPanel(QWidget *panel)
{
    panel->show();
    panel->raise();
}

bool MainWindow::FormCreate(const DesktopPlaces &desktop)
{
    placeFrameAtTopLeft(this);
    setWindowTitle(QStringLiteral("Versão ") + QLatin1String(kProgramVersion));

    // The session does the start-up work; this window only shows the report.
    const StartupReport report = m_session.startProgram(desktop);
    // The emission panel and the column titles are refreshed only when the appearance table
    // opened.
    if (m_session.appearance().isOpen()) {
        m_panelFiltraCar->reloadAppearance();
        ApplyColumnTitles();
    }
    if (const QColor colour = backgroundColour(report.background); colour.isValid()) {
        QPalette palette = m_client->palette();
        palette.setColor(QPalette::Window, colour);
        m_client->setPalette(palette);
    }
    // Notices come first, then the refusal, if any; the window is shown only when the report says
    // the start-up succeeded.
    for (const Notice &notice : report.notices)
        MessageBox::information(this, notice.caption, notice.text);
    if (report.refusal)
        MessageBox::information(this, report.refusal->caption, report.refusal->text);
    return report.succeeded();
}

void MainWindow::ApplyColumnTitles()
{
    // The titles go to every receiver that joined: the draw panel, the winners and card-check
    // windows, and the hall display.
    m_session.columnTitles().announce(m_session.appearance().columnTitles());
}

void MainWindow::FormActivate()
{
    // After a start-up where the appearance table did not open, activation changes nothing.
    if (!m_session.appearance().isOpen())
        return;
    // Column titles and both pictures reload each time the window is activated, so changes made
    // elsewhere appear on return.
    ApplyColumnTitles();
    m_panelFundo->reload();
    m_panelApresenta->reload();
}

void MainWindow::MenuSairClick()
{
    close();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The base class handles the event first; only activation of this window triggers the reload.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A card being revealed, or a ball flying, comes to its end at once: the card joins the spin
    // list and the ball is scored, whatever the answer to the question.
    m_panelGirar->finishSpin();
    m_announcer->finishFlight();
    // The winners window would stay in front of the question, hiding it.
    if (m_formVenc)
        m_formVenc->close();
    // Answering No keeps everything open, but a spin or ball flight already finished above stays
    // finished.
    if (MessageBox::question(this, QStringLiteral("Sair do sistema"),
                             QStringLiteral("Quer mesmo sair do sistema?")) == MessageBox::Answer::No) {
        event->ignore();
        return;
    }
    // An import under way stops before the register closes: its committed batches stay, and it
    // says so.
    m_panelValidacao->importPanel()->cancelImport();
    m_panelImpTxt->cancelImport();
    m_panelSentrix->cancelImport();
    // What could not be written is said before the program ends, never lost in silence.
    for (const Notice &failure : m_session.closeTables())
        MessageBox::information(this, failure.caption, failure.text);
    // Accepting and then calling quit ends the event loop once the tables are closed.
    event->accept();
    QCoreApplication::quit();
}
