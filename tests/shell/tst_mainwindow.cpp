/*
 * Exercises the main window over a fresh event session per test: whether start-up succeeds, the
 * background colour picked by which card bank source exists, the menus and the screens they open,
 * pictures reloaded on activation, write failures from the background table writer, and the exit
 * question. Each test builds a Fixture and calls start(), which makes the session first and then
 * the window over it. init() restarts MessageBox recording, so boxes are collected rather than
 * waited on. Tests read them back with takeShown, which also clears them. Answers to questions are
 * queued with setNextAnswer before the action that asks.
 */
#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "platform/BackgroundTableWriter.h"
#include "platform/LocalTable.h"
#include "platform/MessageBox.h"
#include "platform/Sqlite.h"
#include "shell/EventSession.h"
#include "shell/MainMenu.h"
#include "shell/MainPanels.h"
#include "shell/MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The window over a session of its own, on a working folder and a desktop folder of its own.
struct Fixture
{
    // Working folder handed to the session; anything written here before start() is what start-up
    // finds, such as banco1mi.db or Apresenta.jpg.
    TestFolder home;
    TestFolder desktop;
    // Held in the fixture so it lives as long as the window that refers to it. The window is a
    // test local declared after the fixture, so it is destroyed before the session. The session,
    // declared last, goes before both folders.
    std::unique_ptr<EventSession> session;

    std::unique_ptr<MainWindow> start()
    {
        // The session is built on home, so files placed there beforehand shape start-up.
        session = std::make_unique<EventSession>(home.folder());
        // The window's desktop place is the private desktop folder, keeping tests off the real
        // desktop.
        return std::make_unique<MainWindow>(*session, DesktopPlaces{desktop.path(), {}});
    }
};

// The tests read the central widget's Window palette colour as the background. Start-up sets it
// from the card bank source: (0,128,0) for a readable banco1mi.db, (128,128,0) for the
// Banco1mi.cds copy.
QColor clientColour(MainWindow &form)
{
    return form.centralWidget()->palette().color(QPalette::Window);
}

// Creates a banco1mi.db with one BANCO1MI row, enough for start-up to take the database as the
// card bank.
void writeBankDatabase(const TestFolder &dir)
{
    SqliteDatabase db;
    // ReadWriteCreate makes the file when it is absent.
    QVERIFY(db.open(dir.filePath("banco1mi.db"), SqliteDatabase::Mode::ReadWriteCreate));
    // Two statements in one exec call: the table is created, then one text row is inserted.
    QVERIFY(db.exec("CREATE TABLE BANCO1MI(Todas TEXT);"
                    "INSERT INTO BANCO1MI VALUES('12090207152530222826433144324256585147546475707362')"));
}

} // namespace

// Each private slot is one test run by QTEST_MAIN, and init() runs before every one of them.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Restarting here gives each test a record holding only its own boxes.
    void init() { MessageBox::startRecording(); }

    // Screen readers and automation see every window of the program as a window named by its title.
    void everyWindowIsAnnouncedAsAWindowWithItsTitle()
    {
        Fixture fixture;
        auto form = fixture.start();
        // Start-up must have succeeded before createSecondaryWindows builds the extra windows
        // searched below.
        QVERIFY(form->startupSucceeded());
        form->createSecondaryWindows();
        QStringList titles;
        // findChildren searches recursively, so windows parented anywhere under the form are found
        // along with ordinary widgets.
        const auto widgets = form->findChildren<QWidget *>();
        for (QWidget *window : widgets) {
            // windowType compares the whole type, so only plain windows and dialogs are checked;
            // tool windows, popups and child widgets are skipped.
            if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)
                continue;
            const QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(window);
            // The object name in the failure message identifies which window had the wrong role.
            QVERIFY2(seen->role() == QAccessible::Window || seen->role() == QAccessible::Dialog,
                     qPrintable(window->objectName()));
            QCOMPARE(seen->text(QAccessible::Name), window->windowTitle());
            titles << window->windowTitle();
        }
        // Checked after the loop, so a missing secondary window fails with the list of titles that
        // were found.
        QVERIFY2(titles.contains("Cartelas ganhadoras") && titles.contains("Painel do salão") &&
                     titles.contains("Posicionamento dos quadros na cartela variavel tamanho A5"),
                 qPrintable(titles.join(", ")));
    }

    void startUpShowsTheWindow()
    {
        Fixture fixture;
        auto form = fixture.start();
        QVERIFY(form->startupSucceeded());
        // A fresh home starts without any box.
        QCOMPARE(MessageBox::takeShown().size(), 0);

        QCOMPARE(form->windowTitle(), QString("Versão 6.04"));
        QCOMPARE(form->pos(), QPoint(0, 0));
        form->show();
        // Measured after show(), once the window has been laid out.
        QCOMPARE(form->centralWidget()->size(), QSize(1328, 676));
        QVERIFY(form->findChild<QRadioButton *>("RB24")->isChecked());
        // With no bank source in a fresh home, the background keeps the application palette's
        // Window colour.
        QCOMPARE(clientColour(*form), QApplication::palette().color(QPalette::Window));

        // The colour sample shows red numbers on white squares.
        const QPalette sample = form->findChild<QLabel *>("LabelCor")->palette();
        QCOMPARE(sample.color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(sample.color(QPalette::Window), QColor(255, 255, 255));
    }

    void cardBankSourceShowsInTheBackground()
    {
        Fixture full;
        writeBankDatabase(full.home);
        auto fromDatabase = full.start();
        QVERIFY(fromDatabase->startupSucceeded());
        // A readable database turns the background green.
        QCOMPARE(clientColour(*fromDatabase), QColor(0, 128, 0));

        Fixture copy;
        // The database is damaged, but a readable Banco1mi.cds copy exists. Start-up falls back to
        // the copy instead of refusing, as it does in the next test.
        copy.home.write("banco1mi.db", "damaged");
        LocalTable bankCopy(copy.home.folder(), "Banco1mi.cds");
        // The table gets its fields before create() makes the file.
        describe(bankCopy, TableFiles::faces("Banco1mi.cds"));
        QVERIFY(bankCopy.create() &&
                bankCopy.appendRecord({2, "01131404111822252827364332394258505451496764636874"}));
        // Closed before start(), so the record is on disk when start-up opens the same file.
        QVERIFY(bankCopy.close());
        auto fromCopy = copy.start();
        QVERIFY(fromCopy->startupSucceeded());
        QCOMPARE(clientColour(*fromCopy), QColor(128, 128, 0));
        // The fallback is silent: no box is shown.
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    void aRefusedStartUpIsShownAndEndsTheProgram()
    {
        Fixture fixture;
        // A damaged database and no copy: start-up refuses and shows exactly one box.
        fixture.home.write("banco1mi.db", "damaged");
        auto form = fixture.start();
        QVERIFY(!form->startupSucceeded());
        const auto shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Faltando banco de dados das cartelas"));
        QCOMPARE(shown[0].text,
                 QString("Não foi encontrado o arquivo banco1mi.db na pasta do programa. Coloque-o lá."));
    }

    void menuItemsOpenTheirScreens()
    {
        Fixture fixture;
        auto form = fixture.start();
        form->createSecondaryWindows();
        QMenuBar *bar = form->menuBar();

        // The validation panel hides every top-level menu while it is open. ButtonSaiVal closes it
        // and shows the menus again.
        form->findChild<QAction *>("MenuDireta")->trigger();
        auto *validation = form->findChild<QWidget *>("PanelValidacao");
        QVERIFY(!validation->isHidden());
        for (QAction *action : bar->actions())
            QVERIFY(!action->isVisible()); // the panel is the only way forward
        form->findChild<QPushButton *>("ButtonSaiVal")->click();
        QVERIFY(validation->isHidden());
        for (QAction *action : bar->actions())
            QVERIFY(action->isVisible());

        // Each pair is an action name and the screen it shows. Every screen must start hidden and
        // be shown after the trigger.
        const QList<std::pair<const char *, const char *>> screens = {
            {"MenuSenha", "PanelSenha"},
            {"MenuList", "PanelLista"},
            {"MenuLote", "FormInc"},
            {"Gerararquivotextoparagrfica1", "PanelTexto"}};
        for (const auto &[item, screen] : screens) {
            auto *widget = form->findChild<QWidget *>(screen);
            QVERIFY2(widget && widget->isHidden(), screen);
            form->findChild<QAction *>(item)->trigger();
            QVERIFY2(!widget->isHidden(), screen);
        }
        // Unlike the other three screens, FormInc is a top-level window of its own.
        QVERIFY(form->findChild<QWidget *>("FormInc")->isWindow());
    }

    void menuCaptionsStandAsTheOrganisersKnowThem()
    {
        Fixture fixture;
        auto form = fixture.start();
        QMenuBar *bar = form->menuBar();
        // The menu bar is found by the object name the window gives it.
        QCOMPARE(bar->objectName(), QString("MainMenu1"));

        // Double blanks, misspellings and ampersands-free captions, exactly as printed in manuals.
        const QList<std::pair<const char *, const char *>> captions = {
            {"Menu3", "Modelo uma cartela com 3 quadros  por folha"},
            {"MenuList", "Listgem das cartelas"},
            {"MenuCanhoto", "Modelos 5 cartelas por folha com com canhoto (com texto)"},
            {"MenuOpcoes", "Opçoes das cartelas"},
            {"Gerararquivotextoparagrfica1", "Gerar arquivo .CSV para Excell/Corel/Word"},
            {"MenuEmissao", "Emissao de cartelas"},
        };
        // Captions are compared through UTF-8 so the accented characters match.
        for (const auto &[name, caption] : captions)
            QCOMPARE(form->findChild<QAction *>(name)->text(), QString::fromUtf8(caption));
        // Every named action, in menus at any depth, starts visible. Actions without an object
        // name are left out.
        for (QAction *action : form->findChildren<QAction *>()) {
            if (!action->objectName().isEmpty())
                QVERIFY2(action->isVisible(), qPrintable(action->objectName()));
        }

        // Toggles the bar's top-level actions, and both directions are checked.
        form->mainMenu().setTopLevelVisible(false);
        for (QAction *action : bar->actions())
            QVERIFY(!action->isVisible());
        form->mainMenu().setTopLevelVisible(true);
        for (QAction *action : bar->actions())
            QVERIFY(action->isVisible());
    }

    void panelsWaitHiddenInsideTheWindow()
    {
        Fixture fixture;
        auto form = fixture.start();
        // The client rectangle starts at the origin and spans kClientWidth by kClientHeight.
        const QRect client(QPoint(0, 0), QSize(MainWindow::kClientWidth, MainWindow::kClientHeight));
        for (const PanelPlace &place : mainPanelPlaces()) {
            // FindDirectChildrenOnly: the panel must sit directly on the central widget, not
            // nested deeper.
            auto *panel = form->centralWidget()->findChild<QWidget *>(place.name, Qt::FindDirectChildrenOnly);
            QVERIFY2(panel, qPrintable(place.name));
            QVERIFY2(panel->isHidden(), qPrintable(place.name));
            // Each panel's geometry must lie wholly inside the client area.
            QVERIFY2(client.contains(panel->geometry()), qPrintable(place.name));
        }
        // The system picture is loaded during construction, without any activation.
        QVERIFY(!form->findChild<QLabel *>("ImageSistema")->pixmap().isNull());
    }

    void picturesLoadAtActivation()
    {
        Fixture fixture;
        QImage picture(40, 80, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // A blue 40×80 JPEG is placed in home before start-up.
        QVERIFY(picture.save(fixture.home.filePath("Apresenta.jpg"), "JPG"));
        auto form = fixture.start();
        // Called directly, without showing the window; activation is what loads the pictures.
        form->FormActivate();
        QVERIFY(!form->findChild<QLabel *>("ImageApresenta")->pixmap().isNull());
        QCOMPARE(form->findChild<QLineEdit *>("EditImagemApresenta")->text(), QString("Apresenta.jpg"));
        QVERIFY(form->findChild<QLabel *>("ImageFundo")->pixmap().isNull()); // "Nenhum"

        // The file is replaced with text and activation runs again. The picture is cleared and no
        // box appears, so an unreadable picture is dropped silently.
        fixture.home.write("Apresenta.jpg", "not a picture");
        form->FormActivate();
        QVERIFY(form->findChild<QLabel *>("ImageApresenta")->pixmap().isNull());
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    // A picture put in place while the operator works elsewhere shows when he comes back to the
    // window; a click on it opens the panel that changes it.
    void presentationPictureReloadsAtActivationAndOpensItsPanel()
    {
        Fixture fixture;
        auto form = fixture.start();
        form->show();
        form->activateWindow();
        // Waits until the window system reports the form active.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto *picture = form->findChild<QLabel *>("ImageApresenta");
        QVERIFY(picture->pixmap().isNull()); // no Apresenta.jpg yet

        QVERIFY(QImage(40, 80, QImage::Format_RGB32).save(fixture.home.filePath("Apresenta.jpg"), "JPG"));
        // A second top-level window takes activation away, so coming back activates the form
        // again.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        // The new file is ignored while the form stays inactive.
        QVERIFY(picture->pixmap().isNull());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The 40×80 size matches the saved image, which proves the new file was read.
        QCOMPARE(picture->pixmap().size(), QSize(40, 80));

        auto *panel = form->findChild<QWidget *>("PanelApresenta");
        QVERIFY(panel->isHidden());
        // A click on the picture label opens its panel; ButtonSaiApresenta closes it.
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QTest::mouseClick(form->findChild<QPushButton *>("ButtonSaiApresenta"), Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    // A working table that cannot be written during the draw is said at once, naming the file.
    void aWorkingTableWriteFailureIsToldAtOnce()
    {
        Fixture fixture;
        auto form = fixture.start();
        QVERIFY(QDir(fixture.home.path()).mkdir("Menos.cds")); // a folder where the file should go
        // Boxes from start-up are discarded, so only the write failure is counted.
        MessageBox::takeShown();
        // Asks for a table with one 40-character String field "Ordem", filled by a callback that
        // appends nothing and reports success. The actual write happens in the background.
        fixture.session->workingTables().replace("Menos.cds", {{"Ordem", FieldType::String, 40}}, {},
                                                 [](LocalTable::Appender &) { return true; });
        // One entry comes back: the write that failed.
        QCOMPARE(fixture.session->workingTables().waitUntilWritten().size(), 1);
        QCoreApplication::sendPostedEvents(); // the writer's word reaches the window's thread
        const auto shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Arquivo de dados"));
        // Only the file name is required in the text.
        QVERIFY2(shown[0].text.contains("Menos.cds"), qPrintable(shown[0].text));
    }

    void exitAsksFirst()
    {
        Fixture fixture;
        auto form = fixture.start();
        form->show();

        // The first answer is No: the menu item asks, and the window stays up.
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        form->findChild<QAction *>("MenuSair")->trigger();
        QVERIFY(form->isVisible());
        auto shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Sair do sistema"));
        QCOMPARE(shown[0].text, QString("Quer mesmo sair do sistema?"));
        QCOMPARE(shown[0].icon, MessageBox::Icon::Question);
        // The journal of premios.cds is still present while the session's data is open.
        QVERIFY(QFile::exists(fixture.home.filePath("premios.cds-wal"))); // still open

        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        // Closing the window asks the same question. With Yes the close goes through and close()
        // returns true.
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        // Closed and written: nothing left in a journal beside the settings.
        QVERIFY(!QFile::exists(fixture.home.filePath("premios.cds-wal")));
        // Both queued answers were used, so the question was asked both times.
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
