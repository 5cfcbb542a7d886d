/*
 * Drives a DirectValidationPanel the way its user would, over a ValidationRegister in a fresh
 * folder: entries are typed into EditVal and ended with Enter, buttons are clicked, and results
 * are read back from the panel's labels and grid, from the register, and from the messages
 * MessageBox recorded. PanelFixture builds everything in order: clear the shared password, start
 * recording messages, open the register, create the panel as a child of the main window, show that
 * window. Most tests then call panel->open() before typing anything. Many tests end with
 * VERIFY_REGISTER_MATCHES_FILE, which checks that each entry reached the register file and not
 * only its memory.
 */
#include "EntryFuzzer.h"
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "platform/MessageBox.h"
#include "platform/widgets/RowGrid.h"
#include "validation/DirectValidationPanel.h"
#include "validation/TextImportPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Returns one AuthFixture for the whole run, so the bank of built-in faces is built once rather
// than once per test. Its password is therefore shared between tests, which is why every
// PanelFixture clears it.
AuthFixture &sharedAuth()
{
    // Built on the first call and kept until the program exits.
    static AuthFixture auth;
    return auth;
}

// The panel inside a stand-in for the main window, over a register in a fresh folder.
struct PanelFixture
{
    // Declared before reg because reg is built from dir.folder() and members are initialized in
    // declaration order.
    TestFolder dir;
    AuthFixture &auth = sharedAuth();
    ValidationRegister reg{dir.folder()};
    // Declared after reg, so it is destroyed first. Its child panel, which holds references to reg
    // and the authenticator, is gone before they are.
    QWidget mainWindow;
    // Owned by mainWindow through the Qt parent, so it is never deleted here.
    DirectValidationPanel *panel = nullptr;

    PanelFixture()
    {
        // A test that set the shared password must not leave the next one in authentication mode.
        auth.password.clear();
        // From here on, the messages the panel shows are collected for takeShown instead of being
        // left for a person to read.
        MessageBox::startRecording();
        QVERIFY(reg.open());
        mainWindow.resize(1328, 676);
        // The panel starts hidden even though its parent is then shown. It appears only through
        // open().
        panel = new DirectValidationPanel(reg, auth.authenticator, &mainWindow);
        mainWindow.show();
    }

    // Searches all descendants of the panel by object name. When nothing is found it warns with
    // the name, so a renamed control is easy to trace.
    template <typename T = QWidget> T *child(const char *name) const
    {
        T *found = panel->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    QLineEdit *editVal() const { return child<QLineEdit>("EditVal"); }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }

    // Types the entry as a scanner does: the characters, then Enter.
    void enter(const QString &entry)
    {
        // The whole entry arrives at once before Enter. aScannerTypesDigitsAndEnter covers typing
        // it character by character.
        editVal()->setText(entry);
        QTest::keyClick(editVal(), Qt::Key_Return);
    }

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    // takeShown empties the record, so each call returns only the captions shown since the
    // previous take.
    QStringList captionsShown()
    {
        QStringList captions;
        for (const MessageBox::Shown &shown : MessageBox::takeShown())
            captions << shown.caption;
        return captions;
    }
};

} // namespace

// Each slot builds its own PanelFixture, so tests share nothing but the built-in card bank.
class TestDirectValidationPanel : public QObject
{
    Q_OBJECT

private slots:
    // A scanner and a keyboard are enough: Tab leaves the entry, crosses the grid once and reaches
    // the panel's buttons, instead of walking the grid's cells for ever.
    void tabReachesTheButtonsThroughTheGrid()
    {
        PanelFixture f;
        // Fifty rows give the grid enough cells to use up all twelve presses if Tab walked the
        // cells.
        QVERIFY(f.reg.registerRange(1, 50, {}, {}).ok);
        f.panel->show();
        // Focus moves and key events need an active window, so the test waits for activation
        // before pressing Tab.
        QApplication::setActiveWindow(&f.mainWindow);
        QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow));
        f.editVal()->setFocus();
        QSet<QString> reached;
        for (int press = 0; press < 12; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget()->objectName());
        }
        QVERIFY2(reached.contains("ButtonSaiVal"), qPrintable(QStringList(reached.values()).join(' ')));
        QVERIFY(reached.contains("DBGrid1"));
    }

    void controlsCarryTheirNamesAndTexts()
    {
        PanelFixture f;
        QCOMPARE(f.panel->objectName(), QString("PanelValidacao"));
        // Hidden until open() is called, even though the main window is shown.
        QVERIFY(f.panel->isHidden());
        const QList<QPair<const char *, QString>> texts = {
            {"Label45", "Validação de cartelas"},
            {"LabelCarVal", "Cartelas validadas"},
            {"LabelUltVali", "Última validada"},
            {"LabelValidar", "Validar:"},
            {"Label20", "Descartar as validações"},
            {"Label36", "Apaga mesmo tudo?"},
            {"Label43", "Digite APAGA TUDO para confirmar:"},
        };
        for (const auto &[name, text] : texts)
            QCOMPARE(f.text(name), text);
        QVERIFY(f.text("LabelVali")
                    .startsWith("(Para validar uma cartela digite seu número+dígito e tecle ENTER."));
        QVERIFY(f.text("LabelVali").endsWith("digite 19-108)"));
        for (const auto &[name, text] :
             QList<QPair<const char *, QString>>{{"ButtonInival", "Zera as cartelas validadas"},
                                                 {"ButtonSaiVal", "Sai da validação"},
                                                 {"ButtonDescConfirma", "Confirma"},
                                                 {"ButtonZeraDesiste", "Desiste"}})
            QCOMPARE(f.child<QPushButton>(name)->text(), text);
        QVERIFY(f.child<QLineEdit>("EditDesc"));
        QVERIFY(f.child("PanelImp")->isHidden());
        QVERIFY(f.child("PanelDelMov")->isHidden());
        QCOMPARE(f.child("PanelDelMov")->palette().color(QPalette::Window), QColor(Qt::yellow));
        const QAbstractItemModel *grid = f.child<RowGrid>("DBGrid1")->model();
        QStringList titles;
        for (int column = 0; column < grid->columnCount(); ++column)
            titles << grid->headerData(column, Qt::Horizontal).toString();
        // Three columns for card, lot and launch, in that order.
        QCOMPARE(titles, (QStringList{"Numero", "Lote", "Sequencial"}));
    }

    void openingAndLeavingLockTheMainMenu()
    {
        PanelFixture f;
        // Registers cards 5, 6 and 7 in lot 2, launch 1, so the count label reads 3 and the grid
        // has three rows.
        QVERIFY(f.reg.registerRange(5, 7, 2, 1).ok);
        QSignalSpy menu(f.panel, &DirectValidationPanel::mainMenuVisible);
        f.panel->open();
        QVERIFY(f.panel->isVisible());
        // open() emits false to hide the main menu, and leaving emits true to bring it back.
        QCOMPARE(menu.takeFirst().first().toBool(), false);
        QCOMPARE(f.text("LabelValidadas"), QString("3"));
        // Nothing has been validated in this panel yet, so the label is empty rather than 0.
        QCOMPARE(f.text("LabelUltval"), QString());
        auto *grid = f.child<RowGrid>("DBGrid1");
        // The grid starts on its last row: card 7, with launch 1 in the third column.
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(grid->model()->data(grid->model()->index(2, 0)).toInt(), 7);
        QCOMPARE(grid->model()->data(grid->model()->index(2, 2)).toInt(), 1);

        f.enter("19");
        f.click("ButtonSaiVal");
        QVERIFY(f.panel->isHidden());
        QCOMPARE(menu.takeFirst().first().toBool(), true);
        f.panel->open();
        QCOMPARE(f.text("LabelUltval"), QString("1")); // kept across leaving and coming back
        QCOMPARE(f.text("LabelValidadas"), QString("4"));
    }

    // A code is the card number followed by its check digit: card 1 is 19, card 2 is 27, card 10
    // is 108. The last column lists the captions of the messages the entry must raise.
    void entries_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QString>("lastValidated");
        QTest::addColumn<QStringList>("captions");
        const QStringList none;
        const QStringList digit = {"Verificação do dígito da cartela"};
        const QStringList notANumber = {"Número inválido"};
        QTest::newRow("card 1") << QList<int>{} << "19" << QList<int>{1} << "1" << none;
        QTest::newRow("wrong digit") << QList<int>{} << "18" << QList<int>{} << "" << digit;
        QTest::newRow("barcode without code") << QList<int>{} << "0000019" << QList<int>{1} << "1" << none;
        // Range 1 to 10 with 3 and 10 already registered: the eight others are added, and the
        // label shows 9, the last card newly registered, since 10 was already there.
        QTest::newRow("range keeps registered cards")
            << QList<int>{3, 10} << "19-108" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << "9" << none;
        // Nothing new is registered, so the label shows 0 instead of staying empty.
        QTest::newRow("range wholly registered")
            << QList<int>{1, 2} << "19-27" << QList<int>{1, 2} << "0" << none;
        // A backwards range registers only its first card, here 10.
        QTest::newRow("range backwards") << QList<int>{} << "108-19" << QList<int>{10} << "10" << none;
        // The 5 after the hyphen is too short to be a code, so the entry works like the single
        // code 19.
        QTest::newRow("second part too short") << QList<int>{} << "19-5" << QList<int>{1} << "1" << none;
        QTest::newRow("blank hyphen blank") << QList<int>{} << "19 - " << QList<int>{1} << "1" << none;
        QTest::newRow("letters") << QList<int>{} << "abc" << QList<int>{} << "" << notANumber;
        QTest::newRow("one character") << QList<int>{} << "5" << QList<int>{} << "" << notANumber;
        QTest::newRow("only blanks") << QList<int>{} << "   " << QList<int>{} << "" << none;
        QTest::newRow("card above the bank") << QList<int>{} << CardCode(1'000'001) << QList<int>{} << ""
                                             << QStringList{"Cartela inexistente"};
        QTest::newRow("range past the bank") << QList<int>{} << CardCode(999'998) + "-" + CardCode(1'000'002)
                                             << QList<int>{} << "" << QStringList{"Cartela inexistente"};
        QTest::newRow("overflowing number")
            << QList<int>{} << "99999999999999999999" << QList<int>{} << "" << digit;
        // Thirty thousand sevens in one field give a check-digit message, like the overflowing
        // number above.
        QTest::newRow("long paste") << QList<int>{} << QString(30'000, '7') << QList<int>{} << "" << digit;
    }
    void entries()
    {
        QFETCH(QList<int>, before);
        QFETCH(QString, entry);
        QFETCH(QList<int>, after);
        QFETCH(QString, lastValidated);
        QFETCH(QStringList, captions);
        PanelFixture f;
        for (int card : before)
            QVERIFY(f.reg.insert({card, 5, 1}));
        f.panel->open();
        f.enter(entry);
        QCOMPARE(cardsOf(entriesOf(f.reg)), after);
        for (int card : before)
            QVERIFY(f.reg.entry(card) == (RegisterEntry{card, 5, 1})); // left as they were
        QCOMPARE(f.text("LabelUltval"), lastValidated);
        QCOMPARE(f.captionsShown(), captions);
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
        // An entry that registered something is cleared; one stopped by a message is kept.
        const bool ran = !lastValidated.isEmpty();
        // setText cuts text beyond the field's maxLength, so a kept long paste compares against
        // its cut form.
        QCOMPARE(f.editVal()->text(), ran ? QString() : entry.left(f.editVal()->maxLength()));
        // The count label must equal the register's size after the entry.
        if (ran)
            QCOMPARE(f.text("LabelValidadas"), QString::number(after.size()));
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
    }

    void aScannerTypesDigitsAndEnter()
    {
        PanelFixture f;
        f.panel->open();
        QTest::keyClicks(f.editVal(), "0000108");
        // Qt::Key_Enter is the keypad key. Return is tested elsewhere, and both must end an entry.
        QTest::keyClick(f.editVal(), Qt::Key_Enter); // the keypad's Enter
        QCOMPARE(cardsOf(entriesOf(f.reg)), QList<int>{10});
        QCOMPARE(f.text("LabelUltval"), QString("10"));
    }

    void enteringARegisteredCardAsksToTakeItBack()
    {
        PanelFixture f;
        f.panel->open();
        f.enter("19");
        // Answering No keeps card 1, and the last-validated label shows 0 because nothing was
        // added.
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        f.enter("19");
        const QList<MessageBox::Shown> asked = MessageBox::takeShown();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].caption, QString("Exclusão de cartela"));
        QCOMPARE(asked[0].text, QString("Cartela já validada. Exclui da validação?"));
        QCOMPARE(asked[0].icon, MessageBox::Icon::Question);
        QVERIFY(f.reg.contains(1));
        QCOMPARE(f.text("LabelUltval"), QString("0"));

        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        // The barcode form of card 1 asks the same question. Yes removes the card and clears the
        // entry.
        f.enter("0000019");
        QCOMPARE(MessageBox::takeShown().size(), 1);
        QVERIFY(!f.reg.contains(1));
        QCOMPARE(f.text("LabelUltval"), QString("0"));
        QCOMPARE(f.text("LabelValidadas"), QString("0"));
        QCOMPARE(f.editVal()->text(), QString());
        VERIFY_REGISTER_MATCHES_FILE(f.reg);

        // A range naming one card asks too; a range of several never does.
        QVERIFY(f.reg.insert({1, std::nullopt, std::nullopt}));
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        f.enter("19-19");
        QVERIFY(!f.reg.contains(1));
        QCOMPARE(MessageBox::takeShown().size(), 1);
        QVERIFY(f.reg.insert({1, std::nullopt, std::nullopt}));
        // Card 1 is already registered here, so only card 2 is added and no question is asked.
        f.enter("19-27");
        QCOMPARE(cardsOf(entriesOf(f.reg)), (QList<int>{1, 2}));
        QVERIFY(MessageBox::takeShown().isEmpty());
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
    }

    void importarShowsTheImportPanel()
    {
        PanelFixture f;
        f.panel->open();
        // This word opens the import panel instead of being read as a code. It raises no message
        // and registers no card.
        f.enter("importar");
        QVERIFY(f.panel->importPanel()->isVisible());
        QCOMPARE(f.panel->importPanel()->objectName(), QString("PanelImp"));
        QCOMPARE(f.reg.count(), 0);
        QVERIFY(MessageBox::takeShown().isEmpty());
        // "Sair" closes it again, back to direct validation.
        QCOMPARE(f.child<QPushButton>("ButtonImpSai")->text(), QString("Sair"));
        QTest::mouseClick(f.child<QPushButton>("ButtonImpSai"), Qt::LeftButton);
        QVERIFY(!f.panel->importPanel()->isVisible());
    }

    void authenticationMode()
    {
        PanelFixture f;
        f.panel->open();
        // The barcode is computed while the password is set and entered after it is cleared, so
        // the panel has to say a password is needed.
        QVERIFY(f.auth.password.set("ABCDE"));
        const QString barcodeOfCard1 = f.auth.barcode(1);
        f.auth.password.clear();
        f.enter(barcodeOfCard1);
        QCOMPARE(f.captionsShown(), QStringList{"Senha de autenticação"});
        QCOMPARE(f.reg.count(), 0);

        QVERIFY(f.auth.password.set("ABCDE"));
        f.enter("19");
        // With a password set, a plain code lacking the authentication digits is refused.
        QCOMPARE(f.captionsShown(), QStringList{"Cartela sem codigo de autenticação"});
        f.enter(f.auth.barcodeWithWrongCode(2));
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        // The message quotes the code the authenticator computes for card 2. The wrong entry stays
        // in the field so it can be corrected.
        QCOMPARE(shown[0].text, "O Código de autenticação da cartela não bate com o valor " +
                                    f.auth.authenticator.codeFor(2) + " calculado pelo sistema.");
        QCOMPARE(f.editVal()->text(), f.auth.barcodeWithWrongCode(2));
        f.enter(f.auth.barcode(2));
        QCOMPARE(cardsOf(entriesOf(f.reg)), QList<int>{2});
        QCOMPARE(f.text("LabelUltval"), QString("2"));
        // Cleared again so later tests in this run do not inherit authentication mode.
        f.auth.password.clear();
    }

    void emptyingTheRegister_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("confirmed") << "APAGA TUDO"
                                   << "ButtonDescConfirma" << true;
        // Typing the words in small letters confirms too.
        QTest::newRow("typed in small letters") << "apaga tudo"
                                                << "ButtonDescConfirma" << true;
        QTest::newRow("other text") << "APAGA"
                                    << "ButtonDescConfirma" << false;
        QTest::newRow("given up") << "APAGA TUDO"
                                  << "ButtonZeraDesiste" << false;
    }
    void emptyingTheRegister()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(bool, emptied);
        PanelFixture f;
        f.panel->open();
        // Registers cards 1 to 10 so that an emptied register differs visibly from a kept one.
        f.enter("19-108");
        f.click("ButtonInival");
        auto *confirmation = f.child<QLineEdit>("EditDesc");
        QVERIFY(f.child("PanelDelMov")->isVisible());
        QCOMPARE(confirmation->text(), QString());
        QTest::keyClicks(confirmation, typed);
        f.click(button.toLatin1().constData());
        QVERIFY(f.child("PanelDelMov")->isHidden());
        QCOMPARE(f.reg.count(), emptied ? 0 : 10);
        QCOMPARE(f.text("LabelValidadas"), emptied ? QString("0") : QString("10"));
        // After emptying, the last-validated label goes back to empty, as on first opening.
        QCOMPARE(f.text("LabelUltval"), emptied ? QString() : QString("10"));
        QCOMPARE(f.child<RowGrid>("DBGrid1")->model()->rowCount(), emptied ? 0 : 10);
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
        if (emptied) {
            // Taking code 27, card 2, proves the register is usable again right after being
            // emptied.
            f.enter("27"); // the recreated register takes entries at once
            QCOMPARE(cardsOf(entriesOf(f.reg)), QList<int>{2});
        }
    }

    void aMillionCardsInOneEntry()
    {
        PanelFixture f;
        f.panel->open();
        // One range covers the whole bank, from card 1 to card 1,000,000.
        f.enter("19-" + CardCode(1'000'000));
        QCOMPARE(f.reg.count(), 1'000'000);
        QCOMPARE(f.text("LabelValidadas"), QString("1000000"));
        QCOMPARE(f.text("LabelUltval"), QString("1000000"));
        auto *grid = f.child<RowGrid>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 1'000'000);
        QCOMPARE(grid->currentIndex().row(), 999'999);
        // Row r holds card r + 1 while every card is present: row 123,456 holds card 123,457.
        QCOMPARE(grid->model()->data(grid->model()->index(123'456, 0)).toInt(), 123'457);
        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        // Taking back card 500,000 shifts the later rows up by one, so row 499,999 now holds card
        // 500,001.
        f.enter(CardCode(500'000));
        QCOMPARE(f.reg.count(), 999'999);
        QCOMPARE(grid->model()->data(grid->model()->index(499'999, 0)).toInt(), 500'001);
    }

    void fuzzedEntriesNeverCorruptTheRegister()
    {
        PanelFixture f;
        f.panel->open();
        EntryFuzzer fuzzer(7);
        for (int i = 0; i < 1500; ++i) {
            // On odd steps a Yes is queued for any take-back question, so fuzzed entries that hit
            // registered cards remove some of them.
            if (i % 2)
                MessageBox::setNextAnswer(MessageBox::Answer::Yes);
            f.enter(fuzzer.next());
            // An empty count label is accepted. Otherwise it must match the register after every
            // entry.
            QCOMPARE(f.text("LabelValidadas").isEmpty() ? f.reg.count() : f.text("LabelValidadas").toInt(),
                     f.reg.count());
        }
        MessageBox::takeShown();
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
        // Closing and reopening shows that the file the fuzzed entries left behind can still be
        // opened.
        QVERIFY(f.reg.close());
        QVERIFY(f.reg.open());
    }
};

QTEST_MAIN(TestDirectValidationPanel)
#include "tst_directvalidationpanel.moc"
