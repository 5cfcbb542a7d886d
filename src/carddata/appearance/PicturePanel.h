#pragma once

#include "platform/WorkingFolder.h"

#include <QFrame>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class AppearanceSettings;
class QLabel;
class QLineEdit;

// What tells one picture setting from the other: its panel's names and texts, the settings field
// holding the file name, and where its picture is shown.
struct PictureSetting
{
    const char *panelName;
    QSize panelSize;
    QString heading;
    QString firstText;
    QString secondText;
    const char *filesButton;
    const char *clearButton;
    const char *exitButton;
    const char *fileBox; // the hidden box holding the file name in use
    const char *field;
    // The preview inside the panel (name and place); none when the picture lives elsewhere.
    const char *previewName = nullptr;
    std::optional<QRect> previewPlace;

    // The picture printed under the cards, previewed in its panel (ImageFundo).
    static PictureSetting background();
    // The presentation picture at the right of the main window (ImageApresenta).
    static PictureSetting presentation();
};

// The panel that sets one picture: choose a file (refused when it is no picture), clear it, or
// leave. Every change is stored at once.
class PicturePanel : public QFrame
{
    Q_OBJECT

public:
    // The picture is shown in `picture` when given, else in the panel's own preview. A click on a
    // picture given from elsewhere brings the panel forward.
    PicturePanel(const PictureSetting &setting, AppearanceSettings &settings, const WorkingFolder &folder,
                 QWidget *parent, QLabel *picture = nullptr);

    // Shows the stored picture again; a name that does not load leaves it empty, without a word
    // (at every activation of the main window).
    void reload();
    // The file name in use ("Nenhum" for none), as the print run takes it.
    QString fileName() const;
    QLabel *picture() const { return m_picture; }

public slots:
    // Brings the panel in front of everything.
    void showPanel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void chooseFile();
    void clearPicture();

private:
    bool showFile(const QString &fileName);

    const PictureSetting m_setting;
    AppearanceSettings &m_settings;
    const WorkingFolder m_folder;
    QLabel *m_picture;
    QLineEdit *m_fileBox;
    // The name the dialog holds: the last one chosen, kept when a later dialog is cancelled.
    QString m_dialogFileName;
};
