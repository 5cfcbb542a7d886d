/*
 * Builds a panel that chooses the picture file for one appearance field, as described by a
 * PictureSetting. The background setting brings its own preview label; the presentation setting
 * uses a label passed in by the caller, and clicking that label opens the panel. reload shows the
 * stored name and picture. chooseFile and clearPicture change the shown picture and store the new
 * name through storeSettings, and showFile decides whether a chosen name may be stored. The hidden
 * file box holds the name that fileName reports.
 */
#include "carddata/appearance/PicturePanel.h"

#include "carddata/appearance/AppearanceSettings.h"
#include "carddata/appearance/StoreSettings.h"
#include "platform/MessageBox.h"
#include "platform/TableFileGuard.h"
#include "platform/WorkingFolder.h"
#include "platform/dialogs/PictureDialog.h"
#include "platform/widgets/PlacedWidgets.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PlacedWidgets;

namespace {

// The value stored when no picture is set; it is also what the defaults file holds for CFundo.
const QString kNone = QStringLiteral("Nenhum");
const QString kSizeHint =
    QStringLiteral("Procure colocar uma imagem com dimensões apropriadas ao seu modelo de cartela.");
// JPEG first, as the operator has always been offered; PNG loads just as well.
const QString kFilter = QStringLiteral("Arquivos JPEG (*.jpg);;Arquivos PNG (*.png)");

QLabel *wrappedText(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    QLabel *paragraph = label(parent, name, text, place);
    paragraph->setWordWrap(true);
    return paragraph;
}

} // namespace

// The last two values name and place the panel's own preview label.
PictureSetting PictureSetting::background()
{
    return {"PanelFundo",
            {440, 590},
            QStringLiteral("Carregar a imagem do fundo da cartela"),
            QStringLiteral("Este procedimento carrega a imagem  que fica no fundo das cartelas."),
            kSizeHint,
            "ButtonFilesFundo",
            "ButtonLimpaFundo",
            "ButtonSaiFundo",
            "EditImagemFundo",
            "CFundo",
            "ImageFundo",
            QRect(71, 120, 298, 405)};
}

// Leaves out the preview values, so previewPlace is empty and the constructor uses the caller's
// label.
PictureSetting PictureSetting::presentation()
{
    return {"PanelApresenta",
            {440, 178},
            QStringLiteral("Carregar a imagem de apresentação do sistema"),
            QStringLiteral("Este procedimento carrega a imagem de apresentação do lago direito da tela"),
            kSizeHint,
            "ButtonFilesApresenta",
            "ButtonLimpaApresenta",
            "ButtonSaiApresenta",
            "EditImagemApresenta",
            "CApresenta"};
}

PicturePanel::PicturePanel(const PictureSetting &setting, AppearanceSettings &settings,
                           const WorkingFolder &folder, QWidget *parent, QLabel *picture)
    : QFrame(parent), m_setting(setting), m_settings(settings), m_folder(folder), m_picture(picture)
{
    asPanel(this, setting.panelName);
    resize(setting.panelSize);
    const int width = setting.panelSize.width();
    setBold(label(this, "LabelTitulo", setting.heading, {8, 8, width - 16, 20}), 2);
    wrappedText(this, "LabelTexto1", setting.firstText, {8, 36, width - 16, 32});
    wrappedText(this, "LabelTexto2", setting.secondText, {8, 70, width - 16, 32});
    // With a place given, the panel makes its own stretched preview; otherwise it watches the
    // caller's label for presses.
    if (setting.previewPlace) {
        m_picture = label(this, setting.previewName, {}, *setting.previewPlace);
        m_picture->setScaledContents(true); // the whole picture, stretched to the preview
    } else {
        Q_ASSERT(m_picture);
        m_picture->installEventFilter(this);
    }

    // The buttons sit in a row 38 pixels above the bottom; in the 178-high presentation panel they
    // start at 140.
    const int buttonsTop = setting.panelSize.height() - 38;
    auto *files = button(this, setting.filesButton, QStringLiteral("Selecionar arquivo de imagem"),
                         {8, buttonsTop, 200, 28});
    connect(files, &QPushButton::clicked, this, &PicturePanel::chooseFile);
    auto *clear =
        button(this, setting.clearButton, QStringLiteral("Limpar imagem"), {216, buttonsTop, 120, 28});
    connect(clear, &QPushButton::clicked, this, &PicturePanel::clearPicture);
    auto *exit = button(this, setting.exitButton, QStringLiteral("Sai"), {344, buttonsTop, 88, 28});
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);

    // The file box is never shown; it only holds the name for fileName.
    m_fileBox = edit(this, setting.fileBox, {});
    m_fileBox->hide();
}

bool PicturePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonPress)
        showPanel();
    // The press is passed on to the base filter rather than swallowed, so the label still receives
    // it.
    return QFrame::eventFilter(watched, event);
}

void PicturePanel::showPanel()
{
    show();
    raise();
}

QString PicturePanel::fileName() const
{
    return m_fileBox->text();
}

void PicturePanel::reload()
{
    const QString stored = m_settings.value(m_setting.field).toString();
    m_fileBox->setText(stored);
    // A stored name that does not load leaves the preview empty, while the box keeps the name.
    if (!showFile(stored))
        m_picture->clear();
}

void PicturePanel::chooseFile()
{
    const QString chosen = PictureDialog::choose(this, m_folder.path(), kFilter);
    // m_dialogFileName keeps the last name chosen in the dialog across calls, even when that name
    // failed to load.
    if (!chosen.isEmpty())
        m_dialogFileName = chosen;
    // A cancelled dialog still hands over the name it holds, which is refused when it is empty.
    if (!showFile(m_dialogFileName)) {
        MessageBox::information(this, QStringLiteral("Imagem inválida"),
                                QStringLiteral("O arquivo de imagem não é compatível com o sistema."));
        return;
    }
    // Only a name that loaded is written to the box and to the settings.
    m_fileBox->setText(m_dialogFileName);
    storeSettings(this, m_settings, {{m_setting.field, m_dialogFileName}});
}

void PicturePanel::clearPicture()
{
    // Clearing stores the none value, not an empty name, and empties the preview.
    m_fileBox->setText(kNone);
    m_picture->clear();
    storeSettings(this, m_settings, {{m_setting.field, kNone}});
}

// Shows the file when it holds a picture; otherwise the picture shown stays as it was.
bool PicturePanel::showFile(const QString &fileName)
{
    // The name is resolved through the working folder before it is checked and read.
    const QString path = m_folder.resolve(fileName);
    // An empty name, or one that namesTableFile reports as a table file, is refused before any
    // read.
    if (fileName.isEmpty() || namesTableFile(path))
        return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    // A missing file or one that is not a readable image gives a null image, and the shown picture
    // stays as it was.
    if (image.isNull())
        return false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    return true;
}
