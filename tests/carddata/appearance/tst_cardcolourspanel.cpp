/*
 * Tests the panel for the colours of card numbers and their square fill: its defaults, a colour
 * chosen in the dialog being shown, stored and reloaded, and the choice between a transparent fill
 * and "Definir cor". ColourDialog and MessageBox are put into recording mode. A dialog then hands
 * back the colour queued with setNextColour, and with nothing queued it counts as cancelled.
 * cleanup requires each test to have taken its dialog requests and to have shown no message.
 * openPanel builds new settings and a new panel over the same folder, which stands in for a
 * restart.
 */
#include "ScreenReader.h"
#include "TestFolder.h"
#include "carddata/appearance/AppearanceSettings.h"
#include "carddata/appearance/CardColoursPanel.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/ColourDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestCardColoursPanel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ColourDialog::startRecording();
        MessageBox::startRecording();
        m_folder = std::make_unique<TestFolder>();
        openPanel();
    }

    void cleanup()
    {
        QCOMPARE(MessageBox::takeShown().size(), 0);
        QCOMPARE(ColourDialog::takeRequests().size(), 0); // every test looks at the dialogs it opened
        // The panel goes before the settings it was built on.
        m_panel.reset();
        m_settings.reset();
    }

    void defaultsShowRedNumbersOnWhiteSquares()
    {
        // The sample label shows "88" in bold, in the number colour, over the square colour.
        QCOMPARE(m_panel->objectName(), QStringLiteral("PanelCor"));
        QCOMPARE(m_panel->size(), QSize(272, 119));
        QCOMPARE(labelCor()->text(), QStringLiteral("88"));
        QVERIFY(labelCor()->font().bold());
        QCOMPARE(numberColourShown(), QColor(Qt::red));
        QCOMPARE(squareColourShown(), QColor(Qt::white));
        QCOMPARE(labelCor()->palette().color(QPalette::Window), QColor(Qt::white));
        const CardColours colours = m_panel->cardColours();
        QCOMPARE(colours.numbers, QColor(Qt::red));
        QCOMPARE(colours.squares, std::optional<QColor>(Qt::white));
        // The fill choice panel stays hidden until the square button is pressed.
        QVERIFY(panelTans()->isHidden());
    }

    void numberColourChosenIsShownStoredAndKeptAcrossARestart()
    {
        QSignalSpy changed(m_panel.get(), &CardColoursPanel::coloursChanged);
        ColourDialog::setNextColour(QColor(0, 128, 255));
        click("ButtonCorDezena");
        // The dialog opens on the current number colour.
        QCOMPARE(ColourDialog::takeRequests().first().initial, QColor(Qt::red)); // starts from the sample
        QCOMPARE(numberColourShown(), QColor(0, 128, 255));
        QCOMPARE(changed.size(), 1);

        openPanel();                                                       // a new run
        // Stored as one integer with red in the lowest byte: 255 × 65536 + 128 × 256 + 0 =
        // 16744448.
        QCOMPARE(m_settings->numberColour(), 255 * 65536 + 128 * 256 + 0); // blue, green, red
        QCOMPARE(numberColourShown(), QColor(0, 128, 255));
    }

    void leavingTheDialogKeepsTheColourItStartedFrom()
    {
        // The settings are written directly; reload makes the panel pick them up.
        m_settings->setValue("CorDezena", 0x00FF00); // green
        m_settings->setValue("CorFundo", 0x808080);
        m_panel->reload();
        // No colour is queued, so both dialogs opened below cancel: the number dialog here, and
        // then the one "Definir cor" opens. The square button alone opens no dialog, which is why
        // two requests are taken.
        click("ButtonCorDezena"); // cancelled: nothing queued
        click("ButtonCorFundo");
        panelTans()->findChild<QRadioButton *>("RBDefCor")->click();
        const QList<ColourDialog::Request> requests = ColourDialog::takeRequests();
        QCOMPARE(requests.size(), 2);
        // 0x808080 reads as grey 128, 128, 128 in either byte order.
        QCOMPARE(requests[1].initial, QColor(128, 128, 128));
        QCOMPARE(m_settings->numberColour(), 0x00FF00);
        QCOMPARE(m_settings->squareColour(), 0x808080);
        QCOMPARE(numberColourShown(), QColor(0, 255, 0));
        QCOMPARE(squareColourShown(), QColor(128, 128, 128));
        QVERIFY(panelTans()->isHidden());
    }

    void squareChoiceOpensWithNeitherOptionSelected()
    {
        click("ButtonCorFundo");
        radio("RBTrans")->click();
        click("ButtonCorFundo"); // a second time: the earlier choice must not stay selected
        QVERIFY(panelTans()->isVisible());
        QVERIFY(!radio("RBTrans")->isChecked());
        QVERIFY(!radio("RBDefCor")->isChecked());
        QCOMPARE(panelTans()->findChild<QLabel *>("LabelTans")->text(), QStringLiteral("Cor de fundo"));
    }

    // A screen reader selects a choice by toggling it, without a click: it counts the same.
    void transparentClearsTheFillAndDefinirCorRestoresOne_data()
    {
        QTest::addColumn<bool>("byScreenReader");
        QTest::newRow("mouse") << false;
        QTest::newRow("screen reader") << true;
    }
    void transparentClearsTheFillAndDefinirCorRestoresOne()
    {
        QFETCH(bool, byScreenReader);
        // Picks a choice either by clicking it or by toggling it as a screen reader would.
        const auto choose = [byScreenReader](QRadioButton *choice) {
            if (byScreenReader)
                toggleAsScreenReader(choice);
            else
                choice->click();
        };
        QSignalSpy changed(m_panel.get(), &CardColoursPanel::coloursChanged);
        click("ButtonCorFundo");
        choose(radio("RBTrans"));
        QVERIFY(panelTans()->isHidden());
        // Transparent stores kNoColour, shows the fill with alpha 0 on both the shape and the
        // label, and reports no square colour.
        QCOMPARE(m_settings->squareColour(), AppearanceSettings::kNoColour);
        QCOMPARE(squareColourShown().alpha(), 0);
        QCOMPARE(labelCor()->palette().color(QPalette::Window).alpha(), 0);
        QCOMPARE(m_panel->cardColours().squares, std::nullopt);
        QCOMPARE(m_panel->cardColours().numbers, QColor(Qt::red)); // the numbers keep their colour

        // "Definir cor" opens the dialog, which hands back the queued yellow.
        ColourDialog::setNextColour(QColor(255, 255, 0));
        click("ButtonCorFundo");
        choose(radio("RBDefCor"));
        QCOMPARE(ColourDialog::takeRequests().size(), 1);
        QVERIFY(panelTans()->isHidden());
        QCOMPARE(m_settings->squareColour(), 0x00FFFF); // yellow: no blue, full green and red
        QCOMPARE(m_panel->cardColours().squares, std::optional<QColor>(QColor(255, 255, 0)));
        // One change signal each for transparent and yellow.
        QCOMPARE(changed.size(), 2);
    }

    void cancellingDefinirCorWithoutAFillKeepsTheSquaresUnfilled()
    {
        m_settings->setValue("CorFundo", AppearanceSettings::kNoColour);
        m_panel->reload();
        QCOMPARE(m_panel->cardColours().squares, std::nullopt);
        click("ButtonCorFundo");
        radio("RBDefCor")->click();
        QCOMPARE(ColourDialog::takeRequests().size(), 1);
        // With no fill to start from, a cancelled dialog stores nothing, and the squares stay
        // unfilled.
        QCOMPARE(m_settings->squareColour(), AppearanceSettings::kNoColour);
        QCOMPARE(m_panel->cardColours().squares, std::nullopt);
    }

private:
    void openPanel()
    {
        // The old panel is destroyed before its settings, then both are rebuilt and the panel
        // reloads the stored values.
        m_panel.reset();
        m_settings.reset();
        m_settings = std::make_unique<AppearanceSettings>(m_folder->folder());
        QVERIFY(m_settings->open());
        m_panel = std::make_unique<CardColoursPanel>(*m_settings, nullptr);
        m_panel->reload();
    }

    void click(const char *name)
    {
        auto *button = m_panel->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    }

    QRadioButton *radio(const char *name) const
    {
        return m_panel->findChild<QRadioButton *>(QLatin1String(name));
    }
    QFrame *panelTans() const { return m_panel->findChild<QFrame *>("PanelTans"); }
    QLabel *labelCor() const { return m_panel->findChild<QLabel *>("LabelCor"); }
    // The number colour shown is the label's text colour; the square colour is the ShapeCor
    // frame's background.
    QColor numberColourShown() const { return labelCor()->palette().color(QPalette::WindowText); }
    QColor squareColourShown() const
    {
        return m_panel->findChild<QFrame *>("ShapeCor")->palette().color(QPalette::Window);
    }

    // Members are destroyed in reverse order, so the panel goes first, then the settings, then the
    // folder.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppearanceSettings> m_settings;
    std::unique_ptr<CardColoursPanel> m_panel;
};

QTEST_MAIN(TestCardColoursPanel)
#include "tst_cardcolourspanel.moc"
