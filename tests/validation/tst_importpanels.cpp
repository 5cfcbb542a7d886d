/*
 * Drives the main window's three import panels through their named widgets and menu actions: CSV,
 * text opened from direct validation, and station files. It checks screens, logs, message boxes
 * and what is registered. WindowFixture builds a session and window over temporary folders, with
 * message boxes and file dialogs recording instead of showing. It can also preload the register
 * before the session opens it. Files are read on a worker thread and cards registered between
 * events, so the fixture waits for the panel's isImporting to turn false before checking. The last
 * test closes the window mid-import and checks that the register, CSV list and station file agree.
 */
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "carddata/tables/TableFiles.h"
#include "platform/LocalTable.h"
#include "platform/MessageBox.h"
#include "platform/dialogs/FileDialog.h"
#include "shell/EventSession.h"
#include "shell/MainWindow.h"
#include "validation/BatchedInserts.h"
#include "validation/CsvImportPanel.h"
#include "validation/StationImportPanel.h"
#include "validation/TextImportPanel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace {

// The main window over a working folder of its own, every seam recording.
struct WindowFixture
{
    // Working folder of the session; desktop is handed to the window as its desktop place.
    TestFolder home;
    TestFolder desktop;
    std::unique_ptr<EventSession> session;
    std::unique_ptr<MainWindow> form;

    // The sold entries are written in a scope of their own, so that register is closed before the
    // session opens the same file.
    explicit WindowFixture(const QList<RegisterEntry> &sold = {})
    {
        // Recording starts before the window exists, so nothing raised at startup blocks the test.
        MessageBox::startRecording();
        FileDialog::startRecording();
        {
            ValidationRegister reg(home.folder());
            QVERIFY(reg.open());
            for (const RegisterEntry &entry : sold)
                QVERIFY(reg.insert(entry));
        }
        session = std::make_unique<EventSession>(home.folder());
        form = std::make_unique<MainWindow>(*session, DesktopPlaces{desktop.path(), {}});
        QVERIFY(form->startupSucceeded());
        form->show();
        // Whatever startup showed or asked is taken away, so each test sees only its own dialogs.
        MessageBox::takeShown();
        FileDialog::takeRequests();
    }

    template <typename T = QWidget> T *get(const char *name) const
    {
        // A missing name stops the whole run at once instead of crashing later on a null widget.
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // Menu items are found by object name; trigger runs the action as a menu click would.
    void trigger(const char *item) const { form->findChild<QAction *>(QString::fromLatin1(item))->trigger(); }
    void click(const char *name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    // Clicks an import button and lets the import run to its end: the file is read on a worker
    // thread, and its cards registered between the window's events.
    template <typename Panel> void runImport(const char *button, const char *panel) const
    {
        click(button);
        // Polls with the event loop running, up to 60 seconds, since the cards are registered
        // between the window's events.
        QTRY_VERIFY_WITH_TIMEOUT(!get<Panel>(panel)->isImporting(), 60'000);
    }
    void importCsv() const { runImport<CsvImportPanel>("ButtonImportar", "PanelImpTxt"); }
    void importText() const { runImport<TextImportPanel>("ButtonImpOK", "PanelImp"); }
    void importStation() const { runImport<StationImportPanel>("ButtonImpVal", "PanelSentrix"); }
    // Splits on newlines, so an empty memo gives one empty string, not an empty list.
    QStringList memo() const { return get<QPlainTextEdit>("MemoTxt")->toPlainText().split(u'\n'); }
    ValidationRegister &reg() const { return session->validationRegister(); }

    QList<int> gridCards() const
    {
        // Column 0 of the grid holds the card numbers.
        const QAbstractItemModel *model = get<QTableView>("DBGrid3")->model();
        QList<int> cards;
        for (int row = 0; row < model->rowCount(); ++row)
            cards << model->data(model->index(row, 0)).toInt();
        return cards;
    }

    // Chooses the file through the dialog, as the operator does.
    void choose(const QString &path)
    {
        // The recorded dialog answers its next request with this path; an empty one acts as a
        // cancel.
        FileDialog::setNextFileName(path);
        click("ButtonSelImp");
    }

    QStringList shownTexts()
    {
        QStringList texts;
        // Taking the shown boxes also empties the record, so each call sees only boxes shown since
        // the last.
        for (const MessageBox::Shown &shown : MessageBox::takeShown())
            texts << shown.text;
        return texts;
    }
};

// A station's file of new cards without codes, as the station program writes it.
bool writeStation(const TestFolder &dir, const QString &name, const QList<QVariantList> &rows)
{
    // Returns false at the first step that fails, leaving the file as far as it got.
    LocalTable table(dir.folder(), name);
    table.defineFields({{"CrtP", FieldType::Integer},
                        {"CodAut", FieldType::String, 10},
                        {"Lote", FieldType::Integer},
                        {"Lan", FieldType::Integer}});
    if (!table.create())
        return false;
    for (const QVariantList &row : rows) {
        if (!table.appendRecord(row))
            return false;
    }
    return table.close();
}

QByteArray codeLines(int first, int last)
{
    QByteArray text;
    // One card code per line with CRLF ends, cards first to last in order.
    for (int card = first; card <= last; ++card)
        text += CardCode(card).toLatin1() + "\r\n";
    return text;
}

} // namespace

class TestImportPanels : public QObject
{
    Q_OBJECT

private slots:
    void csvPanelControls()
    {
        WindowFixture f;
        // The panel starts hidden; the menu item shows it.
        QVERIFY(f.get("PanelImpTxt")->isHidden());
        f.trigger("MenuTxt");
        QVERIFY(f.get("PanelImpTxt")->isVisible());
        QCOMPARE(f.get<QLabel>("PanelIPT")->text(), QString("Importação de arquivo .CSV"));
        // The caption label is drawn disabled.
        QVERIFY(!f.get("PanelIPT")->isEnabled());
        for (const auto &[name, text] :
             QList<QPair<const char *, QString>>{{"Label1", "Arquivo selecionado "},
                                                 {"Label3", "Validações importadas"},
                                                 {"Label2", "LOG da importação"}})
            QCOMPARE(f.get<QLabel>(name)->text(), text);
        for (const auto &[name, text] :
             QList<QPair<const char *, QString>>{{"ButtonSelImp", "Selecionar arquivo"},
                                                 {"ButtonSaiImp", "Sai"},
                                                 {"ButtonImportar", "Importar"}})
            QCOMPARE(f.get<QPushButton>(name)->text(), text);
        QVERIFY(f.get<QPlainTextEdit>("MemoTxt")->isReadOnly());
        QCOMPARE(f.form->menuBar()->actions().first()->isVisible(), true); // the menu stays
        // Exit hides the panel again.
        f.click("ButtonSaiImp");
        QVERIFY(f.get("PanelImpTxt")->isHidden());
    }

    void chosenFileIsPreviewedFromItsStart()
    {
        WindowFixture f;
        f.trigger("MenuTxt");
        // The second line holds the single byte 0xE9, which the preview shows as é, so the file is
        // not read as strict UTF-8.
        f.home.write("vendas.csv", "19,108\r\n\xe9 19\r\n");
        f.choose(f.home.filePath("vendas.csv"));
        const QList<FileDialog::Request> asked = FileDialog::takeRequests();
        QCOMPARE(asked.size(), 1);
        // The dialog opens in the working folder and filters CSV files.
        QCOMPARE(asked[0].folder, f.home.path());
        QVERIFY(asked[0].filter.startsWith("Arquivos CSV") && asked[0].filter.contains("*.CSV"));
        QCOMPARE(f.get<QLineEdit>("EditArquivo")->text(), f.home.filePath("vendas.csv"));
        QCOMPARE(f.memo(), (QStringList{"19,108", "é 19"}));

        // Cancelled: the path stays; a name without extension means the CSV file.
        f.choose(QString());
        QCOMPARE(f.get<QLineEdit>("EditArquivo")->text(), f.home.filePath("vendas.csv"));
        // A name without extension picks the existing vendas.csv; where none exists, as for outro,
        // the extension is added in capitals and one message box says the file is missing.
        f.choose(f.home.filePath("vendas"));
        QCOMPARE(f.get<QLineEdit>("EditArquivo")->text(), f.home.filePath("vendas.csv"));
        QCOMPARE(f.memo().size(), 2);
        f.choose(f.home.filePath("outro"));
        QCOMPARE(f.get<QLineEdit>("EditArquivo")->text(), f.home.filePath("outro.CSV"));
        QCOMPARE(f.shownTexts().size(), 1); // no such file

        // A long file shows its first part only, and says so.
        f.home.write("longo.csv", codeLines(1, 20'000));
        // 20,000 lines, far more than the preview shows.
        f.choose(f.home.filePath("longo.csv"));
        const QStringList shown = f.memo();
        // The preview stops below 1,100 lines and ends with a line saying only the start is shown;
        // no message box is raised.
        QVERIFY(shown.size() < 1100);
        QCOMPARE(shown.first(), CardCode(1));
        QVERIFY2(shown.last().contains("mostrado só o começo"), qPrintable(shown.last()));
        QVERIFY(f.shownTexts().isEmpty());
    }

    void importLogsListsAndRegisters()
    {
        // Card 50 is registered before, without lot or lan, so its repeat line shows both blank.
        WindowFixture f({{50, {}, {}}});
        f.trigger("MenuTxt");
        // 19 and 108 register cards 1 and 10, the second 19 and card 50 are repeats, and 18, with
        // a wrong check digit, counts in neither total.
        f.home.write("vendas.csv", "19,108\r\n19\r\n" + CardCode(50).toLatin1() + ",18\r\n");
        f.choose(f.home.filePath("vendas.csv"));
        f.importCsv();
        QCOMPARE(
            f.memo(),
            (QStringList{"Catela1-9, já validada anteriormente no lote 0 lan 1",
                         "Catela50-" + CardCode(50).right(1) + ", já validada anteriormente no lote  lan ",
                         "OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =2", "Cartalas repetidas =2"}));
        // The grid lists only the cards this import registered.
        QCOMPARE(f.gridCards(), (QList<int>{1, 10}));
        QCOMPARE(cardsOf(entriesOf(f.reg())), (QList<int>{1, 10, 50}));
        QVERIFY(f.shownTexts().isEmpty());

        // The direct-validation panel sees the new count at once.
        f.trigger("MenuDireta");
        // 3 is the register's whole count: card 50 and the two new cards.
        QCOMPARE(f.get<QLabel>("LabelValidadas")->text(), QString("3"));
        f.click("ButtonSaiVal");

        // Opening the panel again writes the list and empties the screen.
        f.trigger("MenuTxt");
        // Reopening writes the import's two cards to the CSV list file and clears grid, path and
        // memo.
        QVERIFY(f.gridCards().isEmpty());
        QVERIFY(f.get<QLineEdit>("EditArquivo")->text().isEmpty());
        QVERIFY(f.get<QPlainTextEdit>("MemoTxt")->toPlainText().isEmpty());
        // Read straight from the list's file.
        LocalTable list(f.home.folder(), TableFiles::csvValidations().fileName);
        QVERIFY(list.open(LocalTable::Access::ReadOnly));
        QCOMPARE(list.recordCount(), 2);
    }

    void aLongLogShowsItsStartAndItsEnd()
    {
        WindowFixture f;
        f.trigger("MenuTxt");
        f.home.write("a.csv", codeLines(1, 6000));
        f.choose(f.home.filePath("a.csv"));
        f.importCsv();
        // The second import of the same file logs 6,000 repeats and three closing lines, 6,003
        // lines in all.
        f.importCsv(); // all 6,000 again: each one is logged as repeated
        const QStringList shown = f.memo();
        QVERIFY(shown.first().startsWith("Catela1-9, já validada"));
        QCOMPARE(shown.mid(shown.size() - 3),
                 (QStringList{"OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =0", "Cartalas repetidas =6000"}));
        // 6,003 lines: the first 5,000, the count of those left out, and the last four.
        QCOMPARE(shown.size(), 5005);
        // 6,003 less the first 5,000 and the last four leaves 999, the number the marker gives.
        QCOMPARE(shown.at(5000), QString("(... mais 999 linhas do log não mostradas ...)"));
        // The first of the last four lines is the repeat of card 6000; the three summary lines
        // follow it.
        QCOMPARE(shown.at(5001), QString("Catela6000-") + CardCode(6000).right(1) +
                                     ", já validada anteriormente no lote 0 lan 1");
    }

    void aFileThatCannotBeReadIsReported()
    {
        WindowFixture f({{3, 0, 1}});
        f.trigger("MenuTxt");
        // The path is typed into the field, so no file dialog runs and no preview is made.
        f.get<QLineEdit>("EditArquivo")->setText(f.home.filePath("nada.csv"));
        f.importCsv();
        const QStringList shown = f.shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains("nada.csv"), qPrintable(shown[0]));
        // The register keeps only the entry it had.
        QCOMPARE(entriesOf(f.reg()), (std::vector<RegisterEntry>{{3, 0, 1}}));
    }

    void textImportFromDirectValidation()
    {
        WindowFixture f({{7, {}, {}}});
        f.trigger("MenuDireta");
        auto *entry = f.get<QLineEdit>("EditVal");
        // The keyword typed in the direct-validation entry opens the text panel.
        entry->setText("IMPORTAR");
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(f.get("PanelImp")->isVisible());
        QCOMPARE(f.get<QLabel>("Label27")->text(), QString("Importar cartelas de arquivo texto(sem digito)"));
        QCOMPARE(f.get<QLabel>("Label28")->text(),
                 QString("Caminho e nome do arquivo(Ex:C:\\Bingo\\Cart.txt)"));
        QCOMPARE(f.get<QPushButton>("ButtonImpOK")->text(), QString("Importar"));

        // 1 and 10 are new; the blank line, "abc" and 2000000 are skipped; 7 is a repeat.
        f.home.write("cart.txt", "1\r\n10\r\n\r\nabc\r\n2000000\r\n7\r\n");
        // Blanks around the path are trimmed.
        f.get<QLineEdit>("EditImp")->setText("  " + f.home.filePath("cart.txt") + " ");
        f.importText();
        QCOMPARE(cardsOf(entriesOf(f.reg())), (QList<int>{1, 7, 10}));
        // LabelUltval shows 10, the last card this import registered, not 7, which was the file's
        // last line but already in.
        QCOMPARE(f.get<QLabel>("LabelUltval")->text(), QString("10"));
        QCOMPARE(f.get<QLabel>("LabelValidadas")->text(), QString("3"));
        // The direct-validation entry is cleared after the import.
        QVERIFY(entry->text().isEmpty());
        QVERIFY(f.shownTexts().isEmpty());
        QVERIFY(f.get("PanelImp")->isVisible());

        // A missing file is said so, and "Última validada" keeps the card it showed.
        f.get<QLineEdit>("EditImp")->setText(f.home.filePath("nada.txt"));
        f.importText();
        // The message names the path and says nothing was validated; both labels keep what they
        // showed.
        QCOMPARE(f.shownTexts(), QStringList{"O arquivo " + f.home.filePath("nada.txt") +
                                             " não foi encontrado.\nNenhuma cartela foi validada."});
        QCOMPARE(f.get<QLabel>("LabelUltval")->text(), QString("10"));
        QCOMPARE(f.get<QLabel>("LabelValidadas")->text(), QString("3"));

        f.get<QLineEdit>("EditImp")->setText(f.home.filePath("cart.txt"));
        f.importText(); // nothing new
        // With nothing new, LabelUltval shows 0.
        QCOMPARE(f.get<QLabel>("LabelUltval")->text(), QString("0"));
        f.click("ButtonImpSai");
        QVERIFY(f.get("PanelImp")->isHidden());
        // Exit goes back to the direct-validation panel.
        QVERIFY(f.get("PanelValidacao")->isVisible());
    }

    // The station panel from the menu: choosing a file shows it and its rows, an import the
    // password refuses keeps them, the import without the password takes them out of the file.
    void stationPanelChoosesShowsAndImports()
    {
        WindowFixture f({{2, {}, {}}});
        // Card 1 has an empty code, card 2 a code and an earlier entry, card 3 a null code.
        QVERIFY(writeStation(f.home, "Vali99.cds", {{1, "", 5, 2}, {2, "asfdvgdsaf", 5, 2}, {3, {}, 6, 1}}));
        const QString station = f.home.filePath("Vali99.cds");
        QVERIFY(f.session->cardPassword().set("ABCDE"));
        QVERIFY(f.get("PanelSentrix")->isHidden());
        f.trigger("MenuSentrix");
        QVERIFY(f.get("PanelSentrix")->isVisible());
        QCOMPARE(f.form->menuBar()->actions().first()->isVisible(), true); // the menu stays
        for (const auto &[name, text] : QList<QPair<const char *, QString>>{
                 {"Label5", "Importação de validações"},
                 {"Label7", "Log da importação"},
                 {"Label77",
                  "Serão gerados arquivos Vali99.cds das validações feitas que devem ser importados "
                  "aqui. 99  varia e é o prefixo de cada máquina."}})
            QCOMPARE(f.get<QLabel>(name)->text(), text);
        for (const auto &[name, text] :
             QList<QPair<const char *, QString>>{{"ButtonImpSelSel", "Selecionar arquivo para importação"},
                                                 {"ButtonImpVal", "Importa"},
                                                 {"ButtonSaiSentrix", "Sai"}})
            QCOMPARE(f.get<QPushButton>(name)->text(), text);
        auto *import = f.get<QPushButton>("ButtonImpVal");
        auto *labelArq = f.get<QLabel>("LabelArq");
        auto *memo = f.get<QPlainTextEdit>("MemoImp");
        auto *progress = f.get<QProgressBar>("PBImporta");
        auto *grid = f.get<QTableView>("DBGrid4");
        // The import button stays hidden until a file is chosen.
        QVERIFY(import->isHidden());

        FileDialog::setNextFileName(station);
        f.click("ButtonImpSelSel");
        const QList<FileDialog::Request> asked = FileDialog::takeRequests();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].caption, QString("Arquivo para anexação"));
        // The filter names both spellings, vali*.cds and Vali*.cds.
        QVERIFY(asked[0].filter.startsWith("Arquivos CDS (") && asked[0].filter.contains("vali*.cds") &&
                asked[0].filter.contains("Vali*.cds"));
        // The label counts the file's rows, 3 here.
        QCOMPARE(labelArq->text(), "Arquivo: " + station + " Cartelas a importar: 3");
        QVERIFY(import->isVisible());
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->columnCount(), 4);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("CodAut"));

        f.importStation(); // the password is set and the rows have no codes
        // One message box refuses; only card 2 is logged, as a repeat, and no row leaves the file.
        QCOMPARE(f.shownTexts().size(), 1);
        QCOMPARE(memo->toPlainText().split(u'\n'),
                 (QStringList{"Catela 2-" + CardCode(2).right(1) + " já validada. Lote:0 Lan:0",
                              "OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =0", "Cartalas repetidas =1"}));
        // The bar ends at 100 and the button hides until a file is chosen again.
        QCOMPARE(progress->value(), 100);
        QVERIFY(import->isHidden());
        QCOMPARE(grid->model()->rowCount(), 3);

        f.session->cardPassword().clear();
        FileDialog::setNextFileName(QString());
        f.click("ButtonImpSelSel"); // cancelled: the same file again
        QCOMPARE(labelArq->text(), "Arquivo: " + station + " Cartelas a importar: 3");
        // Choosing again, even when cancelled, clears the log and sets the bar back to 0.
        QVERIFY(memo->toPlainText().isEmpty());
        QCOMPARE(progress->value(), 0);
        f.importStation();
        QVERIFY(f.shownTexts().isEmpty());
        // The first log line, the repeat of card 2, is skipped; cards 1 and 3 are inserted.
        QCOMPARE(memo->toPlainText().split(u'\n').mid(1),
                 (QStringList{"OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =2", "Cartalas repetidas =1"}));
        // Imported cards take their row's lot and lan; card 2 keeps its earlier entry without
        // them.
        QCOMPARE(entriesOf(f.reg()), (std::vector<RegisterEntry>{{1, 5, 2}, {2, {}, {}}, {3, 6, 1}}));
        QCOMPARE(grid->model()->rowCount(), 1); // the card registered before stays in the file

        // The direct-validation panel sees the new count at once.
        f.trigger("MenuDireta");
        QCOMPARE(f.get<QLabel>("LabelValidadas")->text(), QString("3"));
        f.click("ButtonSaiVal");

        // Vali01.cds does not exist: one message box, a hidden button and no grid model.
        FileDialog::setNextFileName(f.home.filePath("Vali01.cds"));
        f.click("ButtonImpSelSel");
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Verificação do arquivo a importar"));
        QCOMPARE(shown[0].text, QString("Caminho ou nome de arquivo não encontrado"));
        QVERIFY(import->isHidden());
        QVERIFY(grid->model() == nullptr);

        f.trigger("MenuSentrix");
        // Reopening from the menu clears the chosen file.
        QVERIFY(labelArq->text().isEmpty());
        f.click("ButtonSaiSentrix");
        QVERIFY(f.get("PanelSentrix")->isHidden());
    }

    // The program closed while an import runs: while the file is still being read nothing is
    // registered; after the first batch that batch stays, whole, and the rest does not come. The
    // register, the CSV list and the station file agree with each other, and the import says it
    // was cut short.
    void closingDuringAnImport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("afterFirstBatch");
        for (const char *kind : {"csv", "texto", "estação"}) {
            QTest::addRow("%s, lendo o arquivo", kind) << QString(kind) << false;
            QTest::addRow("%s, depois do primeiro lote", kind) << QString(kind) << true;
        }
    }
    void closingDuringAnImport()
    {
        QFETCH(QString, kind);
        QFETCH(bool, afterFirstBatch);
        WindowFixture f;
        // Two full batches and 500 cards more, so the import cannot finish within its first batch.
        constexpr int kCards = 2 * BatchedInserts::kBatchCards + 500;
        const QString station = f.home.filePath("Vali07.cds");
        if (kind == "csv") {
            f.trigger("MenuTxt");
            f.home.write("vendas.csv", codeLines(1, kCards));
            f.get<QLineEdit>("EditArquivo")->setText(f.home.filePath("vendas.csv"));
        } else if (kind == "texto") {
            f.trigger("MenuDireta");
            auto *entry = f.get<QLineEdit>("EditVal");
            entry->setText("IMPORTAR");
            QTest::keyClick(entry, Qt::Key_Return);
            QByteArray lines;
            for (int card = 1; card <= kCards; ++card)
                lines += QByteArray::number(card) + "\r\n";
            f.home.write("cart.txt", lines);
            f.get<QLineEdit>("EditImp")->setText(f.home.filePath("cart.txt"));
        } else {
            QList<QVariantList> rows;
            for (int card = 1; card <= kCards; ++card)
                rows << QVariantList{card, "", 3, 1};
            QVERIFY(writeStation(f.home, "Vali07.cds", rows));
            f.trigger("MenuSentrix");
            FileDialog::setNextFileName(station);
            f.click("ButtonImpSelSel");
        }
        const char *button = kind == "csv"     ? "ButtonImportar"
                             : kind == "texto" ? "ButtonImpOK"
                                               : "ButtonImpVal";
        // Taken while the session is open; after the close the register is read from this file
        // directly.
        const QString registerPath = f.reg().filePath();
        // Once the first batch is committed, before the next turn of registering.
        const auto close = [&f] {
            // Quitting asks first, and the recorded box answers Yes.
            MessageBox::setNextAnswer(MessageBox::Answer::Yes);
            f.form->close();
        };
        QMetaObject::Connection closing;
        // Queued, so the close runs from the event loop after the committing call returns, not
        // inside the change signal.
        if (afterFirstBatch)
            closing =
                connect(&f.reg(), &ValidationRegister::changed, f.form.get(), close, Qt::QueuedConnection);
        f.click(button);
        // Without the signal, the window closes at once, while the file is still being read and
        // before any batch.
        if (afterFirstBatch)
            QTRY_VERIFY_WITH_TIMEOUT(!f.form->isVisible(), 60'000);
        else
            close();
        disconnect(closing);
        QVERIFY(!f.form->isVisible());

        const QStringList shown = f.shownTexts();
        QCOMPARE(shown.size(), 2); // the question, then the import's word
        QCOMPARE(shown[0], QString("Quer mesmo sair do sistema?"));
        // Either no card or exactly one batch is kept, and the message gives that number.
        const int kept = afterFirstBatch ? BatchedInserts::kBatchCards : 0;
        QVERIFY2(shown[1].startsWith(
                     QString("Importação interrompida antes do fim. As %1 cartelas gravadas").arg(kept)),
                 qPrintable(shown[1]));
        const std::vector<RegisterEntry> registered = entriesInFile(registerPath);
        QCOMPARE(int(registered.size()), kept);
        // Lines name cards 1 upward in order, so a whole first batch ends at card kBatchCards.
        if (kept > 0)
            QCOMPARE(registered.back().numero, kept); // the first lines of the file, whole
        if (kind == "csv") {
            LocalTable list(f.home.folder(), TableFiles::csvValidations().fileName);
            QVERIFY(list.open(LocalTable::Access::ReadOnly));
            // The CSV list holds as many cards as the register.
            QCOMPARE(list.recordCount(), kept);
        } else if (kind == "estação") {
            LocalTable left(f.home.folder(), station);
            QVERIFY(left.open(LocalTable::Access::ReadOnly));
            // Each registered row has left the station file; the rest stay.
            QCOMPARE(left.recordCount(), kCards - kept);
        }
    }
};

// QTEST_MAIN rather than the GUI-less form, since these tests need widgets.
QTEST_MAIN(TestImportPanels)
#include "tst_importpanels.moc"
