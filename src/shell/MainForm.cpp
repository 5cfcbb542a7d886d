/*
 * Builds the main window in a fixed order: the menu, the client area with its pictures, the
 * working panels, the menu connections, and then the start-up in FormCreate, whose result the
 * window keeps. Panels and samples are found again by object name with findChild, so the names
 * given in buildCentralArea and buildPanels must match those used by mainPanelPlaces, connectMenu,
 * applySquareColours and FormActivate. The start-up opens the appearance, scoring and register
 * tables, loads the card bank and colours the client area by where the bank came from; any failure
 * shows a message and returns false. Each activation reloads the two pictures from the appearance
 * settings, and closing asks for confirmation before closing the tables and quitting.
 */
#include "shell/MainForm.h"

#include "carddata/CardBank.h"
#include "carddata/PanelSenha.h"
#include "carddata/tables/TableFiles.h"
#include "exports/cartgraf/PanelTexto.h"
#include "exports/listing/PanelLista.h"
#include "platform/MessageBox.h"
#include "platform/StoredColour.h"
#include "shell/DesktopShortcut.h"
#include "shell/MainMenu.h"
#include "shell/MainPanels.h"
#include "shell/SystemPicture.h"
#include "validation/PanelValidacao.h"
#include "validation/TFormInc.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>

namespace {

const char *kVersion = "6.04";

const QColor kFullBankColour(0, 128, 0);     // green: the bank came from the database
const QColor kBankCopyColour(128, 128, 0);   // olive: the database failed, the bank came from its copy

// The label is a child of parent, so Qt deletes it with its parent; the object name lets findChild
// reach it later.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

}  // namespace

// Members initialise in their declaration order, not in the order of this list, and
// m_authenticator is handed *m_bank, m_password and m_settings, so all three must already be built
// by then.
TMainForm::TMainForm(const WorkingFolder &folder, const QString &desktopFolder, QWidget *parent)
    : QMainWindow(parent),
      m_folder(folder),
      m_settings(InstallationSettings::load(folder)),
      m_bank(std::make_unique<CardBank>()),
      m_authenticator{*m_bank, m_password, m_settings.issuerNumber},
      m_appearance(folder),
      m_scoring(folder, TableFiles::scoring().fileName),
      m_luckySpin(folder, TableFiles::luckySpin().fileName),
      m_register(folder)
{
    setObjectName("MainForm");
    // The menu must exist before connectMenu looks its actions up by name.
    m_menu = std::make_unique<MainMenu>(menuBar());
    buildCentralArea();
    buildPanels();
    connectMenu();
    // FormCreate runs last because it uses widgets made by the build steps: RB24 and the client
    // palette, and through prepareTables the LabelCor and ShapeCor samples.
    m_startupSucceeded = FormCreate(desktopFolder);
}

TMainForm::~TMainForm() = default;

void TMainForm::buildCentralArea()
{
    // Auto-fill makes the client area paint its palette's Window colour, which is how FormCreate
    // shows where the card bank came from.
    m_client = new QWidget(this);
    m_client->setObjectName("ClientArea");
    m_client->setAutoFillBackground(true);
    m_client->setMinimumSize(kClientWidth, kClientHeight);
    setCentralWidget(m_client);

    QLabel *system = makeLabel(m_client, "ImageSistema", {}, {291, 149, 387, 305});
    system->setScaledContents(true);
    system->setPixmap(drawSystemPicture({387, 305}));

    m_imageApresenta = makeLabel(m_client, "ImageApresenta", {}, {975, 8, 345, 628});
    m_imageApresenta->setScaledContents(true);
    // The filter routes mouse presses on this picture to eventFilter, which opens PanelApresenta.
    m_imageApresenta->installEventFilter(this);

    // The file names of the two pictures, as the settings give them.
    for (const char *name : {"EditImagemFundo", "EditImagemApresenta"}) {
        // These hidden boxes hold the picture file names; FormActivate writes the settings into
        // them and reads the names back to load the pictures.
        auto *box = new QLineEdit(m_client);
        box->setObjectName(QString::fromLatin1(name));
        box->hide();
    }
}

void TMainForm::buildPanels()
{
    // These panels are direct children of m_client, and the loop below finds them only if they
    // carry the names listed in mainPanelPlaces.
    m_panelSenha = new PanelSenha(m_password, m_client);
    m_panelValidacao = new PanelValidacao(m_register, m_authenticator, m_client);
    m_panelLista = new PanelLista(*m_bank, m_folder, m_client);
    m_panelTexto = new PanelTexto(*m_bank, m_authenticator, m_folder, m_client);

    // Every panel at its place, hidden; screens still to be built wait as empty panels.
    for (const PanelPlace &place : mainPanelPlaces()) {
        QWidget *panel = m_client->findChild<QWidget *>(place.name, Qt::FindDirectChildrenOnly);
        // A name with no built panel gets an empty raised frame instead. For example,
        // PanelFiltraCar, PanelFundo and PanelTSor are not built above, so they come from here,
        // which is why the code below can only run after this loop.
        if (!panel)
            panel = emptyPanel(place.name);
        panel->setGeometry(place.geometry);
        panel->hide();
    }

    // The colour sample of the emission request: the number colour on the square colour.
    auto *colours = new QFrame(m_client->findChild<QFrame *>("PanelFiltraCar"));
    colours->setObjectName("PanelCor");
    colours->setGeometry(630, 8, 272, 119);
    auto *shape = new QFrame(colours);
    shape->setObjectName("ShapeCor");
    shape->setGeometry(8, 30, 65, 65);
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    // The sample digits show the number colour against the square colour; applySquareColours sets
    // both.
    QLabel *sample = makeLabel(shape, "LabelCor", QStringLiteral("88"), {1, 1, 63, 63});
    sample->setAlignment(Qt::AlignCenter);
    sample->setAutoFillBackground(true);
    QFont big = sample->font();
    big.setPixelSize(36);
    big.setBold(true);
    sample->setFont(big);

    QLabel *background = makeLabel(m_client->findChild<QFrame *>("PanelFundo"), "ImageFundo", {}, {71, 120, 298, 405});
    background->setScaledContents(true);

    // FormCreate checks this button as the default draw type.
    auto *fullCard = new QRadioButton(QStringLiteral("Cartela cheia"), m_client->findChild<QFrame *>("PanelTSor"));
    fullCard->setObjectName("RB24");
    fullCard->setGeometry(16, 40, 200, 24);
}

QFrame *TMainForm::emptyPanel(const QString &name)
{
    auto *panel = new QFrame(m_client);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    return panel;
}

void TMainForm::connectMenu()
{
    // Every sheet-model item opens the same emission-request panel.
    for (const QString &item : m_menu->sheetModelItems())
        connect(m_menu->action(item), &QAction::triggered, this, [this] { showPanel("PanelFiltraCar"); });

    // Each menu item is paired with a panel name, and showPanel looks the panel up when the item
    // fires. PanelImpTxt, PanelSentrix and PanelGirar are among the empty frames from buildPanels.
    const QList<std::pair<const char *, const char *>> panelItems = {
        {"MenuList", "PanelLista"},   {"MenuTxt", "PanelImpTxt"}, {"MenuSentrix", "PanelSentrix"},
        {"MenuSorteio", "PanelTSor"}, {"MenuPremios", "PanelGirar"},
    };
    for (const auto &[item, panel] : panelItems) {
        const QString panelName = QString::fromLatin1(panel);
        connect(m_menu->action(QString::fromLatin1(item)), &QAction::triggered, this,
                [this, panelName] { showPanel(panelName); });
    }
    connect(m_menu->action("MenuDireta"), &QAction::triggered, this, &TMainForm::MenuDiretaClick);
    connect(m_menu->action("MenuLote"), &QAction::triggered, this, &TMainForm::MenuLoteClick);
    connect(m_menu->action("MenuSenha"), &QAction::triggered, m_panelSenha, &PanelSenha::showPanel);
    connect(m_menu->action("Gerararquivotextoparagrfica1"), &QAction::triggered, m_panelTexto, &PanelTexto::showPanel);
    connect(m_menu->action("MenuSair"), &QAction::triggered, this, &TMainForm::MenuSairClick);
    // While direct validation is open it hides the top-level menu, and it shows the menu again
    // when it leaves.
    connect(m_panelValidacao, &PanelValidacao::mainMenuVisible, this,
            [this](bool visible) { m_menu->setTopLevelVisible(visible); });
}

void TMainForm::createSecondaryWindows()
{
    // Until this runs, m_formInc stays null, and MenuLoteClick checks for that.
    m_formInc = new TFormInc(m_register, m_authenticator, m_folder, this);
    m_formInc->hide();
}

void TMainForm::MenuDiretaClick()
{
    m_panelValidacao->open();
    m_panelValidacao->raise();
}

void TMainForm::MenuLoteClick()
{
    // Nothing happens when the secondary windows have not been created yet.
    if (m_formInc)
        m_formInc->showForLotChoice();
}

void TMainForm::showPanel(const QString &name)
{
    // This search goes through all descendants, unlike the direct-children search in buildPanels;
    // an unknown name does nothing.
    if (auto *panel = m_client->findChild<QWidget *>(name)) {
        panel->show();
        panel->raise();
    }
}

bool TMainForm::FormCreate(const QString &desktopFolder)
{
    m_password.clear();  // no authentication codes until the operator enters a password
    // The size is reset to zero for each start-up.
    m_kitSize = 0;
    move(0, 0);
    m_client->findChild<QRadioButton *>("RB24")->setChecked(true);
    copyDesktopShortcut(m_folder, desktopFolder);
    setWindowTitle(QStringLiteral("Versão ") + QLatin1String(kVersion));

    // The tables come first: a failure there stops the start-up before the card bank is loaded.
    if (!prepareTables())
        return false;

    const CardBankLoad load = LoadCardBank(*m_bank, m_folder, m_settings.cardBankDatabase);
    m_bankSource = load.source;
    switch (load.source) {
    // Without the card database the program cannot run, so the start-up stops after telling the
    // operator where to put the file.
    case CardBankLoad::Source::Missing:
        MessageBox::information(this, QStringLiteral("Faltando banco de dados das cartelas"),
                                QStringLiteral("Não foi encontrado o arquivo banco1mi.db na pasta do programa. Coloque-o lá."));
        return false;
    case CardBankLoad::Source::Database:
    case CardBankLoad::Source::DatabaseCopy: {
        QPalette palette = m_client->palette();
        // Database gives green and DatabaseCopy gives olive; the other cases leave the palette as
        // it is.
        palette.setColor(QPalette::Window, load.source == CardBankLoad::Source::Database ? kFullBankColour : kBankCopyColour);
        m_client->setPalette(palette);
        break;
    }
    case CardBankLoad::Source::BuiltIn:
        // The built-in bank still lets the start-up go on; the message appears only when a problem
        // was recorded.
        if (!load.problem.isEmpty()) {
            MessageBox::information(this, QStringLiteral("Complemento das cartelas"),
                                    QStringLiteral("O complemento %1 não pôde ser lido; só as cartelas de 1 a 8999 "
                                                   "estão disponíveis.\n%2")
                                        .arg(QLatin1String(kComplementFile), load.problem));
        }
        break;
    }

    // The `||` chain stops at the first step that fails, so errorString describes that step:
    // reset, then close, then reopen.
    if (!resetTable(m_luckySpin, TableFiles::luckySpin()) || !m_luckySpin.close() || !m_luckySpin.open()) {
        MessageBox::information(this, QStringLiteral("Arquivo de dados"), m_luckySpin.errorString());
        return false;
    }
    return true;
}

bool TMainForm::prepareTables()
{
    const QString caption = QStringLiteral("Arquivo de dados");
    // The appearance table opens first because applySquareColours reads its colours immediately
    // afterwards.
    if (!m_appearance.open()) {
        MessageBox::information(this, caption, m_appearance.errorString());
        return false;
    }
    applySquareColours();

    // The scoring table is reset at every start-up, while the register below is only opened.
    if (!resetTable(m_scoring, TableFiles::scoring())) {
        MessageBox::information(this, caption, m_scoring.errorString());
        return false;
    }
    // The register of sold cards is never replaced behind the operator's back: a damaged file
    // stops the start-up, and stays as it is for whoever can repair or restore it.
    if (!m_register.open()) {
        MessageBox::information(this, QStringLiteral("Cartelas validadas"),
                                m_register.errorString() + QStringLiteral("\nO programa não será iniciado; o arquivo foi mantido."));
        return false;
    }
    return true;
}

void TMainForm::applySquareColours()
{
    // The samples are found by the names given in buildPanels.
    auto *sample = m_client->findChild<QLabel *>("LabelCor");
    auto *shape = m_client->findChild<QFrame *>("ShapeCor");
    const int square = m_appearance.squareColour();
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, colourFromStored(m_appearance.numberColour()));
    // kNoColour leaves the square transparent; any other stored value is converted with
    // colourFromStored.
    const QColor fill = square == AppearanceSettings::kNoColour ? QColor(Qt::transparent) : colourFromStored(square);
    palette.setColor(QPalette::Window, fill);
    sample->setPalette(palette);
    // Both widgets share one palette, so the frame and the label show the same fill.
    shape->setPalette(palette);
}

void TMainForm::loadPicture(QLabel *picture, const QString &fileName) const
{
    // The file name is resolved against the working folder.
    QImageReader reader(m_folder.resolve(fileName));
    const QImage image = reader.read();
    // A missing or unreadable file clears the picture, so an old image never stays behind a new
    // name.
    if (image.isNull())
        picture->clear();
    else
        picture->setPixmap(QPixmap::fromImage(image));
}

void TMainForm::FormActivate()
{
    // When the appearance table did not open, for example after a failed start-up, the pictures
    // are left untouched.
    if (!m_appearance.isOpen())
        return;
    auto *backgroundBox = m_client->findChild<QLineEdit *>("EditImagemFundo");
    backgroundBox->setText(m_appearance.backgroundPicture());
    loadPicture(m_client->findChild<QLabel *>("ImageFundo"), backgroundBox->text());

    auto *presentationBox = m_client->findChild<QLineEdit *>("EditImagemApresenta");
    presentationBox->setText(m_appearance.presentationPicture());
    loadPicture(m_imageApresenta, presentationBox->text());
}

void TMainForm::MenuSairClick()
{
    close();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The base class runs first; the pictures reload every time the window becomes active, so
    // changes made to the settings elsewhere appear on return.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Answering No ignores the event, and the window stays open with every table still open.
    if (MessageBox::question(this, QStringLiteral("Sair do sistema"), QStringLiteral("Quer mesmo sair do sistema?"))
        == MessageBox::Answer::No) {
        event->ignore();
        return;
    }
    // The tables close only after the operator confirms, and then the event loop is told to end.
    m_appearance.close();
    m_register.close();
    m_scoring.close();
    event->accept();
    QCoreApplication::quit();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imageApresenta && event->type() == QEvent::MouseButtonPress)
        showPanel("PanelApresenta");
    // The event is passed on to the base class, so the press is not consumed by this filter.
    return QMainWindow::eventFilter(watched, event);
}
