#include "shell/MainForm.h"

#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "platform/MessageBox.h"
#include "platform/StoredColour.h"
#include "shell/DesktopShortcut.h"
#include "shell/MainMenu.h"
#include "shell/MainPanels.h"
#include "shell/SystemPicture.h"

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

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TMainForm::TMainForm(const WorkingFolder &folder, const QString &desktopFolder, QWidget *parent)
    : QMainWindow(parent),
      m_folder(folder),
      m_bank(std::make_unique<CardBank>()),
      m_appearance(folder),
      m_scoring(folder, TableFiles::scoring().fileName),
      m_luckySpin(folder, TableFiles::luckySpin().fileName)
{
    setObjectName("MainForm");
    m_menu = std::make_unique<MainMenu>(menuBar());
    buildCentralArea();
    buildPanels();
    connectMenu();
    m_startupSucceeded = FormCreate(desktopFolder);
}

TMainForm::~TMainForm() = default;

void TMainForm::buildCentralArea()
{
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
    m_imageApresenta->installEventFilter(this);

    // The file names of the two pictures, as the settings give them.
    for (const char *name : {"EditImagemFundo", "EditImagemApresenta"}) {
        auto *box = new QLineEdit(m_client);
        box->setObjectName(QString::fromLatin1(name));
        box->hide();
    }
}

void TMainForm::buildPanels()
{
    for (const PanelPlace &place : mainPanelPlaces()) {
        auto *panel = new QFrame(m_client);
        panel->setObjectName(place.name);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setAutoFillBackground(true);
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
    QLabel *sample = makeLabel(shape, "LabelCor", QStringLiteral("88"), {1, 1, 63, 63});
    sample->setAlignment(Qt::AlignCenter);
    sample->setAutoFillBackground(true);
    QFont big = sample->font();
    big.setPixelSize(36);
    big.setBold(true);
    sample->setFont(big);

    QLabel *background = makeLabel(m_client->findChild<QFrame *>("PanelFundo"), "ImageFundo", {}, {71, 120, 298, 405});
    background->setScaledContents(true);

    auto *fullCard = new QRadioButton(QStringLiteral("Cartela cheia"), m_client->findChild<QFrame *>("PanelTSor"));
    fullCard->setObjectName("RB24");
    fullCard->setGeometry(16, 40, 200, 24);
}

void TMainForm::connectMenu()
{
    for (const QString &item : m_menu->sheetModelItems())
        connect(m_menu->action(item), &QAction::triggered, this, [this] { showPanel("PanelFiltraCar"); });

    const QList<std::pair<const char *, const char *>> panelItems = {
        {"MenuList", "PanelLista"},      {"MenuDireta", "PanelValidacao"}, {"MenuTxt", "PanelImpTxt"},
        {"MenuSentrix", "PanelSentrix"}, {"MenuSorteio", "PanelTSor"},    {"MenuSenha", "PanelSenha"},
        {"Gerararquivotextoparagrfica1", "PanelTexto"}, {"MenuPremios", "PanelGirar"},
    };
    for (const auto &[item, panel] : panelItems) {
        const QString panelName = QString::fromLatin1(panel);
        connect(m_menu->action(QString::fromLatin1(item)), &QAction::triggered, this,
                [this, panelName] { showPanel(panelName); });
    }
    connect(m_menu->action("MenuSair"), &QAction::triggered, this, &TMainForm::MenuSairClick);
}

void TMainForm::showPanel(const QString &name)
{
    if (auto *panel = m_client->findChild<QWidget *>(name)) {
        panel->show();
        panel->raise();
    }
}

bool TMainForm::FormCreate(const QString &desktopFolder)
{
    m_password.clear();  // no authentication codes until the operator enters a password
    m_kitSize = 0;
    move(0, 0);
    m_client->findChild<QRadioButton *>("RB24")->setChecked(true);
    copyDesktopShortcut(m_folder, desktopFolder);
    m_settings = InstallationSettings::load(m_folder);
    setWindowTitle(QStringLiteral("Versão ") + QLatin1String(kVersion));

    if (!prepareTables())
        return false;

    const CardBankLoad load = LoadCardBank(*m_bank, m_folder, m_settings.cardBankDatabase);
    m_bankSource = load.source;
    switch (load.source) {
    case CardBankLoad::Source::Missing:
        MessageBox::information(this, QStringLiteral("Faltando banco de dados das cartelas"),
                                QStringLiteral("Não foi encontrado o arquivo banco1mi.db na pasta do programa. Coloque-o lá."));
        return false;
    case CardBankLoad::Source::Database:
    case CardBankLoad::Source::DatabaseCopy: {
        QPalette palette = m_client->palette();
        palette.setColor(QPalette::Window, load.source == CardBankLoad::Source::Database ? kFullBankColour : kBankCopyColour);
        m_client->setPalette(palette);
        break;
    }
    case CardBankLoad::Source::BuiltIn:
        if (!load.problem.isEmpty()) {
            MessageBox::information(this, QStringLiteral("Complemento das cartelas"),
                                    QStringLiteral("O complemento %1 não pôde ser lido; só as cartelas de 1 a 8999 "
                                                   "estão disponíveis.\n%2")
                                        .arg(QLatin1String(kComplementFile), load.problem));
        }
        break;
    }

    if (!resetTable(m_luckySpin, TableFiles::luckySpin()) || !m_luckySpin.close() || !m_luckySpin.open()) {
        MessageBox::information(this, QStringLiteral("Arquivo de dados"), m_luckySpin.errorString());
        return false;
    }
    return true;
}

bool TMainForm::prepareTables()
{
    const QString caption = QStringLiteral("Arquivo de dados");
    if (!m_appearance.open()) {
        MessageBox::information(this, caption, m_appearance.errorString());
        return false;
    }
    applySquareColours();

    if (!resetTable(m_scoring, TableFiles::scoring())) {
        MessageBox::information(this, caption, m_scoring.errorString());
        return false;
    }
    return true;
}

void TMainForm::applySquareColours()
{
    auto *sample = m_client->findChild<QLabel *>("LabelCor");
    auto *shape = m_client->findChild<QFrame *>("ShapeCor");
    const int square = m_appearance.squareColour();
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, colourFromStored(m_appearance.numberColour()));
    const QColor fill = square == AppearanceSettings::kNoColour ? QColor(Qt::transparent) : colourFromStored(square);
    palette.setColor(QPalette::Window, fill);
    sample->setPalette(palette);
    shape->setPalette(palette);
}

void TMainForm::loadPicture(QLabel *picture, const QString &fileName) const
{
    QImageReader reader(m_folder.resolve(fileName));
    const QImage image = reader.read();
    if (image.isNull())
        picture->clear();
    else
        picture->setPixmap(QPixmap::fromImage(image));
}

void TMainForm::FormActivate()
{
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (MessageBox::question(this, QStringLiteral("Sair do sistema"), QStringLiteral("Quer mesmo sair do sistema?"))
        == MessageBox::Answer::No) {
        event->ignore();
        return;
    }
    m_appearance.close();
    m_scoring.close();
    event->accept();
    QCoreApplication::quit();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imageApresenta && event->type() == QEvent::MouseButtonPress)
        showPanel("PanelApresenta");
    return QMainWindow::eventFilter(watched, event);
}
