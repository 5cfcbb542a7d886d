/*
 * Drives TMainForm through start-ups on a throwaway working folder, with a second folder standing
 * in for the desktop. Each test builds its files, starts one or more forms, and then reads the
 * results back through LocalTable or finds widgets and actions by object name. MessageBox
 * recording restarts before every test, and each test drains what was shown with takeShown. Later
 * starts on the same Fixture see whatever earlier forms left in the folders, which the settings,
 * register and shortcut tests rely on.
 */
#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "platform/LocalTable.h"
#include "platform/MessageBox.h"
#include "platform/Sqlite.h"
#include "shell/MainForm.h"
#include "shell/MainMenu.h"
#include "shell/MainPanels.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Everything a start-up needs besides the working folder: a desktop folder of its own.
struct Fixture
{
    TestFolder home;
    TestFolder desktop;

    // Each call builds a new form on the same two folders, so a second start reads what the first
    // one wrote.
    std::unique_ptr<TMainForm> start() const
    {
        return std::make_unique<TMainForm>(home.folder(), desktop.path());
    }
};

// Returns an empty list when the table cannot be opened or has no record, so the size comparisons
// fail instead of indexing into nothing.
QVariantList firstRow(const WorkingFolder &folder, const QString &file)
{
    LocalTable table(folder, file);
    if (!table.open() || !table.first())
        return {};
    QVariantList row;
    for (int i = 0; i < table.fields().size(); ++i)
        row << table.field(i);
    return row;
}

// Returns -1 when the table cannot be opened, which keeps a missing file apart from an empty table
// (0).
int rowCount(const WorkingFolder &folder, const QString &file)
{
    LocalTable table(folder, file);
    return table.open() ? table.recordCount() : -1;
}

QColor clientColour(TMainForm &form)
{
    return form.centralWidget()->palette().color(QPalette::Window);
}

// Creates a database holding a single BANCO1MI row in its Todas column, enough for start-up to
// take the card bank from the database.
void writeBankDatabase(const TestFolder &dir)
{
    SqliteDatabase db;
    QVERIFY(db.open(dir.filePath("banco1mi.db"), SqliteDatabase::Mode::ReadWriteCreate));
    QVERIFY(db.exec("CREATE TABLE BANCO1MI(Todas TEXT);"
                    "INSERT INTO BANCO1MI VALUES('12090207152530222826433144324256585147546475707362')"));
}

}  // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test slot, so messages shown by an earlier test never count in a later
    // one.
    void init() { MessageBox::startRecording(); }

    void startUpWithNoFilesPreparesEverything()
    {
        Fixture fixture;
        auto form = fixture.start();
        QVERIFY(form->startupSucceeded());
        QCOMPARE(MessageBox::takeShown().size(), 0);

        QCOMPARE(form->windowTitle(), QString("Versão 6.04"));
        QCOMPARE(form->pos(), QPoint(0, 0));
        form->show();
        // The client area has a fixed size only once the form is shown.
        QCOMPARE(form->centralWidget()->size(), QSize(1328, 676));
        QVERIFY(form->findChild<QRadioButton *>("RB24")->isChecked());
        QVERIFY(!form->cardPassword().isSet());
        QCOMPARE(form->issuerNumber(), 1);
        QCOMPARE(form->cardBankSource(), CardBankLoad::Source::BuiltIn);
        // The built-in bank used when no database is present holds faces up to 8999 and none at
        // 9000.
        QVERIFY(form->cardBank().hasFace(8999));
        QVERIFY(!form->cardBank().hasFace(9000));

        const WorkingFolder folder = fixture.home.folder();
        const QVariantList settings = firstRow(folder, "premios.cds");
        // A fresh settings row has 21 fields: twelve empty prize names at 0–11, the five letters
        // at 12–16, then the four values at 17–20.
        QCOMPARE(settings.size(), 21);
        for (int prize = 0; prize < 12; ++prize)
            QCOMPARE(settings[prize].toString(), QString());
        QCOMPARE(settings.mid(12, 5), (QVariantList{"B", "I", "N", "G", "O"}));
        QCOMPARE(settings.mid(17), (QVariantList{255, 16777215, "Apresenta.jpg", "Nenhum"}));
        QCOMPARE(rowCount(folder, "sorteadas.cds"), 0);
        QCOMPARE(rowCount(folder, "RodaSorte.cds"), 0);
        QCOMPARE(form->validationRegister().count(), 0);
        QVERIFY(QFile::exists(fixture.home.filePath("Validadas.cds")));
        QVERIFY(QFile::exists(fixture.home.filePath("quinara.ini")));

        // The colour sample shows red numbers on white squares.
        const QPalette sample = form->findChild<QLabel *>("LabelCor")->palette();
        QCOMPARE(sample.color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(sample.color(QPalette::Window), QColor(255, 255, 255));
    }

    void workingTablesAreEmptiedAtEveryStart()
    {
        Fixture fixture;
        // Each working table is created with one record before the start, so an empty table
        // afterwards proves the start emptied it rather than only creating it.
        for (const TableFile &file : {TableFiles::scoring(), TableFiles::luckySpin()}) {
            LocalTable table(fixture.home.folder(), file.fileName);
            describe(table, file);
            QVERIFY(table.create());
            QVERIFY(table.appendRecord({1}));
            QVERIFY(table.close());
        }
        auto form = fixture.start();
        QVERIFY(form->startupSucceeded());
        QCOMPARE(rowCount(fixture.home.folder(), "sorteadas.cds"), 0);
        QCOMPARE(rowCount(fixture.home.folder(), "RodaSorte.cds"), 0);
    }

    void settingsSurviveAndDamagedSettingsAreReplaced_data()
    {
        QTest::addColumn<QByteArray>("damage");  // empty: a valid file whose values must survive
        QTest::newRow("valid, changed") << QByteArray();
        QTest::newRow("garbage") << QByteArray("isto não é uma tabela");
        QTest::newRow("older version without CFundo") << QByteArray("old");
    }
    void settingsSurviveAndDamagedSettingsAreReplaced()
    {
        QFETCH(QByteArray, damage);
        Fixture fixture;
        const WorkingFolder folder = fixture.home.folder();
        // Valid case: a first start writes default settings, then CorDezena is changed to 65280 so
        // the second start must keep it.
        if (damage.isEmpty()) {
            QVERIFY(fixture.start()->startupSucceeded());
            LocalTable settings(folder, "premios.cds");
            QVERIFY(settings.open() && settings.first() && settings.edit());
            QVERIFY(settings.setField("CorDezena", 65280));
            QVERIFY(settings.post() && settings.close());
        } else if (damage == "old") {
            LocalTable old(folder, "premios.cds");
            old.defineFields({{"premio1", FieldType::String, 30}, {"CorDezena", FieldType::Integer}});
            QVERIFY(old.create() && old.appendRecord({"TV", 65280}) && old.close());
        } else {
            fixture.home.write("premios.cds", damage);
        }

        auto form = fixture.start();
        QVERIFY(form->startupSucceeded());
        QCOMPARE(MessageBox::takeShown().size(), 0);  // replaced without a word
        const QVariantList row = firstRow(folder, "premios.cds");
        QCOMPARE(row.size(), 21);
        // Index 17 holds CorDezena: 65280 only when the file was valid, and the default 255 when
        // the file was rebuilt.
        QCOMPARE(row[17].toInt(), damage.isEmpty() ? 65280 : 255);
        QCOMPARE(row[20].toString(), QString("Nenhum"));
    }

    void cardBankSourceShowsInTheBackground()
    {
        Fixture full;
        writeBankDatabase(full.home);
        auto fromDatabase = full.start();
        QVERIFY(fromDatabase->startupSucceeded());
        QCOMPARE(fromDatabase->cardBankSource(), CardBankLoad::Source::Database);
        // The background colour tells the source apart: green here for the database, olive below
        // for the Banco1mi.cds copy.
        QCOMPARE(clientColour(*fromDatabase), QColor(0, 128, 0));
        QVERIFY(!fromDatabase->cardBank().hasFace(2));

        // A damaged database with a readable copy table falls back to the copy quietly; face 2,
        // absent from the database above, is present there.
        Fixture copy;
        copy.home.write("banco1mi.db", "damaged");
        LocalTable bankCopy(copy.home.folder(), "Banco1mi.cds");
        describe(bankCopy, TableFiles::faces("Banco1mi.cds"));
        QVERIFY(bankCopy.create() && bankCopy.appendRecord({2, "01131404111822252827364332394258505451496764636874"}));
        QVERIFY(bankCopy.close());
        auto fromCopy = copy.start();
        QVERIFY(fromCopy->startupSucceeded());
        QCOMPARE(clientColour(*fromCopy), QColor(128, 128, 0));
        QVERIFY(fromCopy->cardBank().hasFace(2));
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    void missingCardBankEndsTheStartUp()
    {
        Fixture fixture;
        // A damaged banco1mi.db with no copy stops the start, whereas the first test shows that a
        // folder with no database at all falls back to the built-in bank.
        fixture.home.write("banco1mi.db", "damaged");
        auto form = fixture.start();
        QVERIFY(!form->startupSucceeded());
        const auto shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Faltando banco de dados das cartelas"));
        QCOMPARE(shown[0].text, QString("Não foi encontrado o arquivo banco1mi.db na pasta do programa. Coloque-o lá."));
        // RodaSorte.cds is prepared after the card bank, so its absence shows the start stopped at
        // the bank.
        QVERIFY(!QFile::exists(fixture.home.filePath("RodaSorte.cds")));  // nothing after the bank ran
    }

    void damagedRegisterStopsTheStartUpAndIsKept()
    {
        Fixture fixture;
        // A register with a row missing its later values counts as damaged.
        const QByteArray damaged("Numero;Lote;Lan\r\n1;;\r\n");
        fixture.home.write("Validadas.cds", damaged);
        auto form = fixture.start();
        QVERIFY(!form->startupSucceeded());
        const auto shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains("Validadas.cds"), qPrintable(shown[0].text));
        // The damaged register must be left byte for byte as it was, not rebuilt.
        QCOMPARE(fixture.home.read("Validadas.cds"), damaged);
    }

    void registerSurvivesARestart()
    {
        Fixture fixture;
        {
            auto form = fixture.start();
            form->createSecondaryWindows();
            form->findChild<QAction *>("MenuDireta")->trigger();
            auto *entry = form->findChild<QLineEdit *>("EditVal");
            // Entering "19-108" in the direct validation entry adds 10 records to the register.
            QTest::keyClicks(entry, "19-108");
            QTest::keyClick(entry, Qt::Key_Return);
            QCOMPARE(form->validationRegister().count(), 10);
            // Destroyed without the confirmed exit.
        }
        // The first form was destroyed without the exit question, so the count of 10 here has to
        // come back from the folder.
        auto again = fixture.start();
        QVERIFY(again->startupSucceeded());
        QCOMPARE(again->validationRegister().count(), 10);
    }

    void menuItemsOpenTheirScreens()
    {
        Fixture fixture;
        auto form = fixture.start();
        form->createSecondaryWindows();
        QMenuBar *bar = form->menuBar();

        form->findChild<QAction *>("MenuDireta")->trigger();
        auto *validation = form->findChild<QWidget *>("PanelValidacao");
        QVERIFY(!validation->isHidden());
        // While the validation panel is open every top-level menu action is hidden, and pressing
        // ButtonSaiVal brings them all back.
        for (QAction *action : bar->actions())
            QVERIFY(!action->isVisible());  // the panel is the only way forward
        form->findChild<QPushButton *>("ButtonSaiVal")->click();
        QVERIFY(validation->isHidden());
        for (QAction *action : bar->actions())
            QVERIFY(action->isVisible());

        // Each pair names a menu action and the screen it must show; every screen starts hidden.
        const QList<std::pair<const char *, const char *>> screens = {
            {"MenuSenha", "PanelSenha"}, {"MenuList", "PanelLista"}, {"MenuLote", "FormInc"},
            {"Gerararquivotextoparagrfica1", "PanelTexto"}};
        for (const auto &[item, screen] : screens) {
            auto *widget = form->findChild<QWidget *>(screen);
            QVERIFY2(widget && widget->isHidden(), screen);
            form->findChild<QAction *>(item)->trigger();
            QVERIFY2(!widget->isHidden(), screen);
        }
        // FormInc is a separate top-level window, unlike the other screens.
        QVERIFY(form->findChild<QWidget *>("FormInc")->isWindow());
    }

    void menuHoldsEveryItemInPlace()
    {
        Fixture fixture;
        auto form = fixture.start();
        QMenuBar *bar = form->menuBar();
        QCOMPARE(bar->objectName(), QString("MainMenu1"));
        QStringList topLevel;
        for (QAction *action : bar->actions())
            topLevel << action->objectName();
        QCOMPARE(topLevel, (QStringList{"MenuEmissao", "MenuValidacao", "MenuSorteio", "MenuOpcoes", "MenuPremios",
                                        "MenuSair"}));

        const auto items = [&](const char *menu) {
            QStringList names;
            for (QAction *action : form->findChild<QMenu *>(menu)->actions())
                names << action->objectName();
            return names;
        };
        // MenuEmissao holds 19 items, with MenuList at index 15.
        QCOMPARE(items("MenuEmissao").size(), 19);
        QCOMPARE(items("MenuEmissao").indexOf("MenuList"), 15);
        QCOMPARE(items("MenuCanhoto"), (QStringList{"Cartelascom5pedras1", "Cartelascom15pedras1",
                                                    "Cartelascompedras1", "Cartelascom25pedras1"}));
        QCOMPARE(items("MenuValidacao"), (QStringList{"MenuDireta", "MenuLote", "MenuTxt", "MenuSentrix"}));
        QCOMPARE(items("MenuOpcoes"), (QStringList{"MenuSenha", "Gerararquivotextoparagrfica1"}));
        QCOMPARE(form->mainMenu().sheetModelItems().size(), 21);

        // Captions stand exactly as the organisers know them, double blanks and all.
        const QList<std::pair<const char *, const char *>> captions = {
            {"Menu3", "Modelo uma cartela com 3 quadros  por folha"},
            {"MenuList", "Listgem das cartelas"},
            {"MenuCanhoto", "Modelos 5 cartelas por folha com com canhoto (com texto)"},
            {"MenuOpcoes", "Opçoes das cartelas"},
            {"Gerararquivotextoparagrfica1", "Gerar arquivo .CSV para Excell/Corel/Word"},
            {"MenuEmissao", "Emissao de cartelas"},
        };
        for (const auto &[name, caption] : captions)
            QCOMPARE(form->findChild<QAction *>(name)->text(), QString::fromUtf8(caption));
        // Unnamed actions are skipped; every named action must be visible after start-up.
        for (QAction *action : form->findChildren<QAction *>()) {
            if (!action->objectName().isEmpty())
                QVERIFY2(action->isVisible(), qPrintable(action->objectName()));
        }

        // setTopLevelVisible hides and shows only the menu bar's top-level actions.
        form->mainMenu().setTopLevelVisible(false);
        for (QAction *action : bar->actions())
            QVERIFY(!action->isVisible());
        form->mainMenu().setTopLevelVisible(true);
        QVERIFY(bar->actions().first()->isVisible());
    }

    void panelsWaitHiddenAtTheirPlaces()
    {
        Fixture fixture;
        auto form = fixture.start();
        // All 13 panels sit at their listed geometry in the central widget and start hidden.
        QCOMPARE(int(mainPanelPlaces().size()), 13);
        for (const PanelPlace &place : mainPanelPlaces()) {
            auto *panel = form->centralWidget()->findChild<QWidget *>(place.name);
            QVERIFY2(panel, qPrintable(place.name));
            QCOMPARE(panel->geometry(), place.geometry);
            QVERIFY(panel->isHidden());
        }
        QCOMPARE(form->findChild<QWidget *>("PanelSorteio")->pos(), QPoint(4, 4));
        QCOMPARE(form->findChild<QLabel *>("ImageSistema")->geometry(), QRect(291, 149, 387, 305));
        QCOMPARE(form->findChild<QLabel *>("ImageApresenta")->geometry(), QRect(975, 8, 345, 628));
        QVERIFY(!form->findChild<QLabel *>("ImageSistema")->pixmap().isNull());

        // MenuSorteio shows PanelTSor.
        form->findChild<QAction *>("MenuSorteio")->trigger();
        QVERIFY(!form->findChild<QWidget *>("PanelTSor")->isHidden());
    }

    void picturesLoadAtActivation()
    {
        Fixture fixture;
        QImage picture(40, 80, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(fixture.home.filePath("Apresenta.jpg"), "JPG"));
        auto form = fixture.start();
        // Pictures load on activation, not at construction; the default settings name
        // Apresenta.jpg for the presentation and "Nenhum" for the background.
        form->FormActivate();
        QVERIFY(!form->findChild<QLabel *>("ImageApresenta")->pixmap().isNull());
        QCOMPARE(form->findChild<QLineEdit *>("EditImagemApresenta")->text(), QString("Apresenta.jpg"));
        QVERIFY(form->findChild<QLabel *>("ImageFundo")->pixmap().isNull());  // "Nenhum"

        // When the file is replaced by bytes that are not a picture, the next activation clears
        // the image and shows no message.
        fixture.home.write("Apresenta.jpg", "not a picture");
        form->FormActivate();
        QVERIFY(form->findChild<QLabel *>("ImageApresenta")->pixmap().isNull());
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    void desktopShortcutIsCopiedButNeverReplaced()
    {
        Fixture fixture;
        // The start copies quinara.desktop from the working folder to the desktop folder.
        fixture.home.write("quinara.desktop", "[Desktop Entry]\nName=Quinara Pro\n");
        QVERIFY(fixture.start()->startupSucceeded());
        QCOMPARE(fixture.desktop.read("quinara.desktop"), QByteArray("[Desktop Entry]\nName=Quinara Pro\n"));

        // A desktop file that already exists is kept on the next start.
        fixture.desktop.write("quinara.desktop", "mine");
        QVERIFY(fixture.start()->startupSucceeded());
        QCOMPARE(fixture.desktop.read("quinara.desktop"), QByteArray("mine"));
    }

    void exitAsksFirst()
    {
        Fixture fixture;
        auto form = fixture.start();
        form->show();

        // The prepared answer No keeps the window open after the one exit question.
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        form->findChild<QAction *>("MenuSair")->trigger();
        QVERIFY(form->isVisible());
        auto shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Sair do sistema"));
        QCOMPARE(shown[0].text, QString("Quer mesmo sair do sistema?"));
        QCOMPARE(shown[0].icon, MessageBox::Icon::Question);
        // While the form runs, the settings table keeps its write-ahead journal beside it.
        QVERIFY(QFile::exists(fixture.home.filePath("premios.cds-wal")));  // still open

        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        // Closed and written: nothing left in a journal beside the settings.
        QVERIFY(!QFile::exists(fixture.home.filePath("premios.cds-wal")));
        // Zero unanswered questions means the prepared Yes was used by the close question.
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
