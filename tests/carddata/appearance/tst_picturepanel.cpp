/*
 * Tests the two picture panels built over one AppearanceSettings, one for the card background and
 * one for the presentation picture. It covers their texts and sizes, their defaults, a chosen
 * picture being shown, stored and reloaded, the refusal of files that are no picture, cancelling,
 * and clearing. PictureDialog and MessageBox record instead of showing, and a dialog hands back
 * whatever was queued with setNextPicture. init fills a fresh folder with two real pictures, a
 * text file named .jpg and a folder named .jpg, and cleanup requires every request and message to
 * have been taken. Data-driven tests run the same steps on both panels through Which, and
 * openPanels rebuilds everything to stand in for a restart.
 */
#include "TestFolder.h"
#include "carddata/appearance/AppearanceSettings.h"
#include "carddata/appearance/PicturePanel.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/PictureDialog.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Which of the two picture settings a row drives.
enum class Which
{
    Background,
    Presentation
};

// The object names of a panel's three buttons, and the settings key the panel stores its file
// under.
struct Names
{
    QString files, clear, exit, field;
};

Names namesOf(Which which)
{
    if (which == Which::Background)
        return {"ButtonFilesFundo", "ButtonLimpaFundo", "ButtonSaiFundo", "CFundo"};
    return {"ButtonFilesApresenta", "ButtonLimpaApresenta", "ButtonSaiApresenta", "CApresenta"};
}

} // namespace

Q_DECLARE_METATYPE(Which)

namespace {

// The one refusal text expectRefusal accepts.
const QString kRefusal = QStringLiteral("O arquivo de imagem não é compatível com o sistema.");

} // namespace

class TestPicturePanel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        PictureDialog::startRecording();
        MessageBox::startRecording();
        m_folder = std::make_unique<TestFolder>();
        // An 8×6 and a 6×8 picture, so the shown size tells which one is displayed; Apresenta.jpg
        // is what the presentation panel shows by default.
        QVERIFY(QImage(8, 6, QImage::Format_RGB32).save(m_folder->filePath("praia.png")));
        QVERIFY(QImage(6, 8, QImage::Format_RGB32).save(m_folder->filePath("Apresenta.jpg")));
        // Both have a .jpg name but are no picture: one holds text, the other is a folder.
        m_folder->write("texto.jpg", "isto não é uma figura");
        QVERIFY(QDir(m_folder->path()).mkdir("pasta.jpg"));
    }

    void cleanup()
    {
        QCOMPARE(MessageBox::takeShown().size(), 0); // every test takes the messages it expects
        QCOMPARE(PictureDialog::takeRequests().size(), 0);
        closePanels();
    }

    void panelsCarryTheirTexts()
    {
        openPanels();
        QCOMPARE(m_fundo->size(), QSize(440, 590));
        QCOMPARE(m_apresenta->size(), QSize(440, 178));
        // The background panel owns its picture label, while the presentation panel shows into the
        // label it was given.
        QCOMPARE(m_fundo->picture()->objectName(), QStringLiteral("ImageFundo"));
        QCOMPARE(m_fundo->picture()->size(), QSize(298, 405));
        QCOMPARE(m_fundo->picture()->parent(), m_fundo.get());
        QCOMPARE(m_apresenta->picture(), m_imageApresenta.get());
        QCOMPARE(texts(m_fundo.get()),
                 QStringList({"Carregar a imagem do fundo da cartela",
                              "Este procedimento carrega a imagem  que fica no fundo das cartelas.",
                              "Procure colocar uma imagem com dimensões apropriadas ao seu "
                              "modelo de cartela."}));
        QCOMPARE(
            texts(m_apresenta.get()),
            QStringList({"Carregar a imagem de apresentação do sistema",
                         "Este procedimento carrega a imagem de apresentação do lago direito da tela",
                         "Procure colocar uma imagem com dimensões apropriadas ao seu modelo de cartela."}));
        // Each panel is hidden again by its "Sai" button after showPanel.
        for (PicturePanel *panel : {m_fundo.get(), m_apresenta.get()}) {
            const Names names = namesOf(panel == m_fundo.get() ? Which::Background : Which::Presentation);
            QCOMPARE(button(panel, names.files)->text(), QStringLiteral("Selecionar arquivo de imagem"));
            QCOMPARE(button(panel, names.clear)->text(), QStringLiteral("Limpar imagem"));
            QCOMPARE(button(panel, names.exit)->text(), QStringLiteral("Sai"));
            panel->showPanel();
            button(panel, names.exit)->click();
            QVERIFY(panel->isHidden());
        }
    }

    void defaultsShowThePresentationPictureAndNoBackground()
    {
        openPanels();
        // "Nenhum" stands for no picture: it appears as the file name, with an empty pixmap. The
        // presentation default is the bare name Apresenta.jpg, which loads from the working
        // folder.
        QCOMPARE(m_fundo->fileName(), QStringLiteral("Nenhum"));
        QVERIFY(shownSize(m_fundo.get()).isEmpty());
        QCOMPARE(m_apresenta->fileName(), QStringLiteral("Apresenta.jpg"));
        QCOMPARE(shownSize(m_apresenta.get()), QSize(6, 8));
        QVERIFY(m_fundo->findChild<QLineEdit *>("EditImagemFundo")->isHidden());
        QVERIFY(m_apresenta->findChild<QLineEdit *>("EditImagemApresenta")->isHidden());
    }

    void chosenPictureIsShownAndStored_data() { whichPanel(); }
    void chosenPictureIsShownAndStored()
    {
        QFETCH(Which, which);
        openPanels();
        PictureDialog::setNextPicture(m_folder->filePath("praia.png"));
        button(panel(which), namesOf(which).files)->click();
        const QList<PictureDialog::Request> requests = PictureDialog::takeRequests();
        QCOMPARE(requests.size(), 1);
        // The dialog opens in the working folder with a filter list that starts with JPEG.
        QCOMPARE(requests.first().folder, m_folder->path());
        QVERIFY(requests.first().filter.startsWith("Arquivos JPEG (*.jpg)"));
        QCOMPARE(shownSize(panel(which)), QSize(8, 6));
        // The full path of the chosen file is stored and shown as the name.
        QCOMPARE(panel(which)->fileName(), m_folder->filePath("praia.png"));

        openPanels(); // a new run
        QCOMPARE(m_settings->value(namesOf(which).field).toString(), m_folder->filePath("praia.png"));
        QCOMPARE(shownSize(panel(which)), QSize(8, 6));
    }

    // Whatever the dialog hands over that is no picture is refused and changes nothing.
    void fileThatIsNoPictureIsRefused_data()
    {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("text") << Which::Background << "texto.jpg";
        QTest::newRow("folder") << Which::Background << "pasta.jpg";
        QTest::newRow("vanished") << Which::Background << "sumiu.jpg";
        QTest::newRow("text, presentation") << Which::Presentation << "texto.jpg";
    }
    // A good picture is chosen first, then a bad one: only one message appears, and the first
    // picture stays stored and shown.
    void fileThatIsNoPictureIsRefused()
    {
        QFETCH(Which, which);
        QFETCH(QString, chosen);
        openPanels();
        PictureDialog::setNextPicture(m_folder->filePath("praia.png"));
        button(panel(which), namesOf(which).files)->click();
        PictureDialog::setNextPicture(m_folder->filePath(chosen));
        button(panel(which), namesOf(which).files)->click();
        QCOMPARE(PictureDialog::takeRequests().size(), 2);
        expectRefusal();
        QCOMPARE(m_settings->value(namesOf(which).field).toString(), m_folder->filePath("praia.png"));
        QCOMPARE(panel(which)->fileName(), m_folder->filePath("praia.png"));
        QCOMPARE(shownSize(panel(which)), QSize(8, 6));
    }

    void cancellingBeforeAnyChoiceIsRefused_data() { whichPanel(); }
    void cancellingBeforeAnyChoiceIsRefused()
    {
        QFETCH(Which, which);
        openPanels();
        const QString before = m_settings->value(namesOf(which).field).toString();
        const QSize shownBefore = shownSize(panel(which));
        // With nothing chosen before, a cancelled dialog hands nothing back, so the refusal
        // message appears and nothing changes.
        button(panel(which), namesOf(which).files)->click(); // nothing queued: cancelled
        QCOMPARE(PictureDialog::takeRequests().size(), 1);
        expectRefusal();
        QCOMPARE(m_settings->value(namesOf(which).field).toString(), before);
        QCOMPARE(panel(which)->fileName(), before);
        QCOMPARE(shownSize(panel(which)), shownBefore);
    }

    void cancellingLaterTakesTheLastChosenAgain()
    {
        openPanels();
        PictureDialog::setNextPicture(m_folder->filePath("praia.png"));
        button(m_fundo.get(), "ButtonFilesFundo")->click();
        button(m_fundo.get(), "ButtonLimpaFundo")->click();
        button(m_fundo.get(), "ButtonFilesFundo")->click(); // cancelled: the dialog still holds praia.png
        QCOMPARE(PictureDialog::takeRequests().size(), 2);
        // Cancelling after an earlier choice restores that picture without any message, as cleanup
        // checks.
        QCOMPARE(m_settings->backgroundPicture(), m_folder->filePath("praia.png"));
        QCOMPARE(shownSize(m_fundo.get()), QSize(8, 6));
    }

    void clearedPictureStaysClearedAfterARestart_data() { whichPanel(); }
    void clearedPictureStaysClearedAfterARestart()
    {
        QFETCH(Which, which);
        openPanels();
        PictureDialog::setNextPicture(m_folder->filePath("praia.png"));
        button(panel(which), namesOf(which).files)->click();
        QCOMPARE(PictureDialog::takeRequests().size(), 1);
        // Clearing stores "Nenhum", which survives a restart.
        button(panel(which), namesOf(which).clear)->click();
        QCOMPARE(panel(which)->fileName(), QStringLiteral("Nenhum"));
        QVERIFY(shownSize(panel(which)).isEmpty());

        openPanels();
        QCOMPARE(m_settings->value(namesOf(which).field).toString(), QStringLiteral("Nenhum"));
        QCOMPARE(panel(which)->fileName(), QStringLiteral("Nenhum"));
        QVERIFY(shownSize(panel(which)).isEmpty());
    }

    void reloadEmptiesAPictureThatNoLongerLoadsSilently()
    {
        openPanels();
        QCOMPARE(shownSize(m_apresenta.get()), QSize(6, 8));
        QVERIFY(QFile::remove(m_folder->filePath("Apresenta.jpg")));
        // Reloading after the file is gone shows an empty picture without a message, and keeps the
        // setting.
        m_apresenta->reload();
        QVERIFY(shownSize(m_apresenta.get()).isEmpty());
        QCOMPARE(m_apresenta->fileName(), QStringLiteral("Apresenta.jpg")); // the setting stays
        QCOMPARE(m_settings->presentationPicture(), QStringLiteral("Apresenta.jpg"));
    }

private:
    // The shared data rows: one per panel.
    void whichPanel()
    {
        QTest::addColumn<Which>("which");
        QTest::newRow("background") << Which::Background;
        QTest::newRow("presentation") << Which::Presentation;
    }

    void openPanels()
    {
        // Everything is closed first. The label is made before the presentation panel that shows
        // into it, and both panels reload their stored pictures.
        closePanels();
        m_settings = std::make_unique<AppearanceSettings>(m_folder->folder());
        QVERIFY(m_settings->open());
        m_imageApresenta = std::make_unique<QLabel>();
        m_fundo = std::make_unique<PicturePanel>(PictureSetting::background(), *m_settings,
                                                 m_folder->folder(), nullptr);
        m_apresenta = std::make_unique<PicturePanel>(PictureSetting::presentation(), *m_settings,
                                                     m_folder->folder(), nullptr, m_imageApresenta.get());
        m_fundo->reload();
        m_apresenta->reload();
    }

    void closePanels()
    {
        // The panels go before the label and settings they use.
        m_fundo.reset();
        m_apresenta.reset();
        m_imageApresenta.reset();
        m_settings.reset();
    }

    void expectRefusal()
    {
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().caption, QStringLiteral("Imagem inválida"));
        QCOMPARE(shown.first().text, kRefusal);
        QCOMPARE(shown.first().icon, MessageBox::Icon::Information);
    }

    PicturePanel *panel(Which which) const
    {
        return which == Which::Background ? m_fundo.get() : m_apresenta.get();
    }

    static QPushButton *button(PicturePanel *panel, const QString &name)
    {
        // A missing button ends the whole run with qFatal, since callers use the returned pointer
        // at once.
        auto *found = panel->findChild<QPushButton *>(name);
        if (!found)
            qFatal("no button %s", qPrintable(name));
        return found;
    }

    // The shown size is the pixmap's size in the panel's picture label, empty when no picture is
    // shown.
    static QSize shownSize(PicturePanel *panel) { return panel->picture()->pixmap().size(); }

    static QStringList texts(PicturePanel *panel)
    {
        QStringList found;
        for (const char *name : {"LabelTitulo", "LabelTexto1", "LabelTexto2"}) {
            auto *label = panel->findChild<QLabel *>(QLatin1String(name));
            // A missing label gives an empty string, so the list comparison shows which one is
            // missing.
            found << (label ? label->text() : QString());
        }
        return found;
    }

    // Members are destroyed in reverse order, so the panels go before the label, the settings and
    // the folder.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppearanceSettings> m_settings;
    std::unique_ptr<QLabel> m_imageApresenta;
    std::unique_ptr<PicturePanel> m_fundo;
    std::unique_ptr<PicturePanel> m_apresenta;
};

QTEST_MAIN(TestPicturePanel)
#include "tst_picturepanel.moc"
