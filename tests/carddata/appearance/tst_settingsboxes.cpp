/*
 * Checks the column-title panel and the prize-text panel as the operator uses them, each test
 * starting from a fresh folder and a freshly opened window. openWindow builds a settings store
 * over that folder, puts both panels and a spare line edit into one window, reloads the panels
 * from the store and makes the window active. Edits reach the store, and the panel's signal is
 * spied, only when focus leaves the panel. A reopened window shows what the previous one stored.
 * cleanup fails any test that showed a message box it did not take.
 */
#include "TestFolder.h"
#include "carddata/appearance/AppearanceSettings.h"
#include "carddata/appearance/ColumnTitlesPanel.h"
#include "carddata/appearance/PrizeTextsPanel.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The prize texts and the column titles, typed into their panels inside a window that also holds
// a box of its own, where the focus goes when the operator leaves a panel.
class TestSettingsBoxes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Recording starts before the window opens, so a box shown while loading is also counted
        // by cleanup.
        MessageBox::startRecording();
        m_folder = std::make_unique<TestFolder>();
        openWindow();
    }

    void cleanup()
    {
        // A test that expects a message box takes it itself, so any box still recorded here was
        // unexpected.
        QCOMPARE(MessageBox::takeShown().size(), 0);
        // The window goes first, so the panels built on *m_settings are destroyed before the
        // settings object.
        m_window.reset();
        m_settings.reset();
    }

    void defaultsShowTheTitlesAndEmptyPrizes()
    {
        // The panels keep fixed sizes; openWindow's layout of (0,0), (0,80) and y 440 depends on
        // them.
        QCOMPARE(m_palavra->size(), QSize(157, 70));
        QCOMPARE(m_premios->size(), QSize(272, 349));
        QCOMPARE(titlesShown(), QStringList({"B", "I", "N", "G", "O"}));
        for (int prize = 1; prize <= 12; ++prize)
            QCOMPARE(box(QStringLiteral("EditPremio%1").arg(prize))->text(), QString());
    }

    void captionsAndBoxesRunInOrder()
    {
        QCOMPARE(caption(m_palavra, "LabelPalavra"), QStringLiteral("Título dos quadros"));
        QCOMPARE(caption(m_premios, "LabelPremios"), QStringLiteral("Descrição dos prêmios dos quadros:"));
        QCOMPARE(caption(m_premios, "LabelPremio1"), QStringLiteral("1º prêmio"));
        QCOMPARE(caption(m_premios, "LabelPremio12"), QStringLiteral("12º prêmio"));
        // The titles left to right, the prizes top to bottom, as the operator reads them.
        for (int column = 1; column < 5; ++column)
            QVERIFY(titleBox(column)->x() > titleBox(column - 1)->x());
        for (int prize = 2; prize <= 12; ++prize)
            QVERIFY(box(QStringLiteral("EditPremio%1").arg(prize))->y() >
                    box(QStringLiteral("EditPremio%1").arg(prize - 1))->y());
    }

    void titleTypedIsStoredAndSignalledOnlyWhenThePanelIsLeft()
    {
        // The spy is set before any edit, so the single signal counted below comes from leaving
        // the panel.
        QSignalSpy signalled(m_palavra, &SettingsBoxesPanel::columnTitlesMayHaveChanged);
        titleBox(0)->setFocus();
        titleBox(0)->selectAll(); // the operator types over the letter there
        // Key_A with no modifier types "a", which is why the stored title below is lowercase.
        QTest::keyClick(titleBox(0), Qt::Key_A, Qt::NoModifier);
        QTest::keyClick(titleBox(0), Qt::Key_X, Qt::NoModifier); // one character only
        // Moving between boxes of the same panel neither stores nor signals, so the store still
        // holds "B".
        titleBox(3)->setFocus();                                 // still in the panel
        QCOMPARE(signalled.size(), 0);
        QCOMPARE(m_settings->columnTitles().first(), QStringLiteral("B"));

        m_elsewhere->setFocus();
        QCOMPARE(signalled.size(), 1);
        QCOMPARE(m_settings->columnTitles(), QStringList({"a", "I", "N", "G", "O"}));

        openWindow(); // a new run
        QCOMPARE(titlesShown(), QStringList({"a", "I", "N", "G", "O"}));
    }

    void prizeTextsAreStoredCutAtThirtyCharacters()
    {
        // The prize panel emits the same inherited signal, once for both edited boxes.
        QSignalSpy signalled(m_premios, &SettingsBoxesPanel::columnTitlesMayHaveChanged);
        const QString tooLong = QStringLiteral("Televisor de quarenta polegadas e mais");
        box("EditPremio1")->setFocus();
        QTest::keyClicks(box("EditPremio1"), tooLong);
        box("EditPremio12")->setFocus();
        QTest::keyClicks(box("EditPremio12"), QStringLiteral("Bicicleta"));
        m_elsewhere->setFocus();
        QCOMPARE(signalled.size(), 1);

        openWindow();
        // 38 characters were typed and the stored value keeps the first 30.
        QCOMPARE(m_settings->value("premio1").toString(), tooLong.left(30));
        QCOMPARE(box("EditPremio1")->text(), tooLong.left(30));
        QCOMPARE(box("EditPremio12")->text(), QStringLiteral("Bicicleta"));
        QCOMPARE(box("EditPremio2")->text(), QString());
    }

    void aFailedStoreIsToldAndNotSignalled()
    {
        QSignalSpy signalled(m_palavra, &SettingsBoxesPanel::columnTitlesMayHaveChanged);
        // With the store closed the write fails; the panel reports it in a box and does not
        // signal.
        m_settings->close(); // the file can no longer take the row
        titleBox(1)->setFocus();
        titleBox(1)->setText("Y");
        m_elsewhere->setFocus();
        QCOMPARE(signalled.size(), 0);
        // Taking the shown boxes here is what lets cleanup's empty check pass.
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().caption, QStringLiteral("Arquivo de dados"));
    }

private:
    void openWindow()
    {
        // Same teardown order as cleanup. The new store is opened over the same m_folder, so
        // values written by the previous window are read back.
        m_window.reset();
        m_settings.reset();
        m_settings = std::make_unique<AppearanceSettings>(m_folder->folder());
        QVERIFY(m_settings->open());
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 480);
        m_palavra = new ColumnTitlesPanel(*m_settings, m_window.get());
        m_premios = new PrizeTextsPanel(*m_settings, m_window.get());
        // The prize panel is 349 high, so from y 80 it ends at 429; m_elsewhere at y 440 lies
        // outside both panels.
        m_premios->move(0, 80);
        m_elsewhere = new QLineEdit(m_window.get());
        m_elsewhere->setGeometry(0, 440, 200, 25);
        // The boxes show stored values only after reload.
        m_palavra->reload();
        m_premios->reload();
        m_window->show();
        // Focus changes produce focus events only in the active window, and leaving a panel is
        // detected through them.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    QLineEdit *box(const QString &name) const
    {
        auto *found = m_window->findChild<QLineEdit *>(name);
        // A missing name stops the whole run instead of returning null to a test that would
        // dereference it.
        if (!found)
            qFatal("no box %s", qPrintable(name));
        return found;
    }
    QLineEdit *titleBox(int column) const
    {
        static const char *names[] = {"EditLb", "EditLi", "EditLn", "EditLg", "EditLo"};
        return box(QLatin1String(names[column]));
    }
    QStringList titlesShown() const
    {
        QStringList titles;
        for (int column = 0; column < 5; ++column)
            titles << titleBox(column)->text();
        return titles;
    }
    static QString caption(QWidget *panel, const char *name)
    {
        auto *label = panel->findChild<QLabel *>(QLatin1String(name));
        // A missing label gives a placeholder naming it, so the QCOMPARE failure says which label
        // was absent.
        return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    }

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppearanceSettings> m_settings;
    std::unique_ptr<QWidget> m_window;
    // The panels and m_elsewhere are children of m_window, which owns them; each openWindow
    // replaces them.
    ColumnTitlesPanel *m_palavra = nullptr;
    PrizeTextsPanel *m_premios = nullptr;
    QLineEdit *m_elsewhere = nullptr;
};

// QTEST_MAIN builds a full QApplication, which the widgets and focus handling need.
QTEST_MAIN(TestSettingsBoxes)
#include "tst_settingsboxes.moc"
