/*
 * Drives LotValidationWindow the way an operator would, typing into its named line edits, pressing
 * Enter or Tab and clicking its radio buttons, then reading back the enabled controls, the grid
 * and the register. WindowFixture opens the window over a register in a fresh folder, parented to
 * a main window, and puts MessageBox and Sound into recording so tests read dialogs and sounds
 * back and set answers to questions in advance. The enabled state of EditLote, PanelSalva and
 * EditVal tells the window's phase: choosing a lot, lot open or lot full. The tests cover layout
 * and texts, launch numbering, reported cards, the launch limit, restart, deletion, passwords,
 * focus, window switches and fuzzed input.
 */
#include "EntryFuzzer.h"
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "validation/LotValidationWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

AuthFixture &sharedAuth()
{
    // Built once for the run; it keeps the password between tests, so the WindowFixture
    // constructor clears it instead.
    static AuthFixture auth;
    return auth;
}

RegisterEntry inLot(int numero, int lote, int lan)
{
    return {numero, lote, lan};
}

// The lot window beside a stand-in for the main window, over a register in a fresh folder.
struct WindowFixture
{
    TestFolder dir;
    AuthFixture &auth = sharedAuth();
    ValidationRegister reg{dir.folder()};
    QWidget mainWindow;
    // Owned by mainWindow through the Qt parent; mainWindow is declared after reg, so it is
    // destroyed first and takes the window with it while the register the window uses still
    // exists.
    LotValidationWindow *form = nullptr;

    WindowFixture()
    {
        auth.password.clear();
        // From here message boxes and sounds are recorded for takeShown and takePlayed to read
        // back.
        MessageBox::startRecording();
        Sound::startRecording();
        QVERIFY(reg.open());
        mainWindow.resize(1328, 676);
        form = new LotValidationWindow(reg, auth.authenticator, dir.folder(), &mainWindow);
        mainWindow.show();
        // Every test starts in the lot-choice phase that showForLotChoice sets up.
        form->showForLotChoice();
    }

    template <typename T = QWidget> T *child(const char *name) const
    {
        // Looks controls up by object name anywhere below the window; a missing name logs a
        // warning naming it and yields null.
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    bool enabled(const char *name) const { return child(name)->isEnabled(); }

    // Types the text into the field and presses Enter.
    void type(const char *field, const QString &text)
    {
        edit(field)->setText(text);
        // The text is set in one go, so per-key handling sees none of it; only the Return key
        // reaches the field as an event.
        QTest::keyClick(edit(field), Qt::Key_Return);
    }
    void chooseLot(const QString &lot) { type("EditLote", lot); }
    void enter(const QString &entry) { type("EditVal", entry); }
    // A real click, not setChecked, so the same handler runs as for the operator.
    void click(const char *radio) { QTest::mouseClick(child<QRadioButton>(radio), Qt::LeftButton); }

    // The grid as the operator reads it: lot, launch, card.
    QList<QList<int>> grid() const
    {
        // Columns are read by position and turned into ints, so each row compares as a lot,
        // launch, card triple in the model's order.
        const QAbstractItemModel *model = child<QTableView>("DBInEx")->model();
        QList<QList<int>> rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << QList<int>{model->index(row, 0).data().toInt(), model->index(row, 1).data().toInt(),
                               model->index(row, 2).data().toInt()};
        return rows;
    }

    // Which of EditLote, PanelSalva and EditVal are enabled.
    QList<bool> state() const { return {enabled("EditLote"), enabled("PanelSalva"), enabled("EditVal")}; }
};

// While a lot is chosen only the lot field is live.
const QList<bool> kChoosingALot = {true, false, false};
// An open lot takes cards and offers the save and delete panel, while the lot field is locked.
const QList<bool> kLotOpen = {false, true, true};
// A full lot keeps the panel but locks the card field.
const QList<bool> kLotFull = {false, true, false};

} // namespace

class TestLotValidationWindow : public QObject
{
    Q_OBJECT

private slots:
    // Every text of the deletion panels can be read whole, the longest values included.
    void deletionPanelsHoldTheirTexts()
    {
        WindowFixture f;
        // Indefinido is what these labels show for a card with no lot or launch, as the messages
        // in a later test confirm.
        for (const char *value : {"LabelLote", "LabelLan"})
            f.child<QLabel>(value)->setText(QStringLiteral("Indefinido"));
        for (const char *panelName : {"PanelDel", "PanelDelLote"}) {
            const QWidget *panel = f.child(panelName);
            QVERIFY(panel->autoFillBackground()); // drawn over the grid, it must hide it
            for (const QLabel *label : panel->findChildren<QLabel *>()) {
                // The pixel width the label's own font needs for its current text must fit the
                // label, and the label must lie inside its panel.
                const int needed = label->fontMetrics().horizontalAdvance(label->text());
                QVERIFY2(needed <= label->width(), qPrintable(QStringLiteral("%1: %2 > %3")
                                                                  .arg(label->objectName())
                                                                  .arg(needed)
                                                                  .arg(label->width())));
                QVERIFY2(panel->rect().contains(label->geometry()), qPrintable(label->objectName()));
            }
        }
    }

    void windowAndControls()
    {
        WindowFixture f;
        QCOMPARE(f.form->windowTitle(), QString("Validação por lote"));
        QVERIFY(f.form->isWindow());
        QVERIFY(!f.form->isModal());
        QCOMPARE(f.form->size(), QSize(288, 463));
        const Qt::WindowFlags flags = f.form->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Only a close button, with no minimise or maximise.
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint));
        const QList<QPair<const char *, QString>> texts = {
            {"Label6", "Lote"},
            {"Label7", "Cartela"},
            {"Label5", "Cartelas validadas:"},
            {"Label1", "Exclusão de cartela"},
            {"Label2", "Cartela já validada:       Lote:"},
            {"Label3", "Lançamento:"},
            {"Label4", "Digite EXCLUI para concluir"},
            {"Label12", "Deleção de lote/lançamento"},
            {"Label13", "Lote:"},
            {"Label8", "Lan:"},
            {"Label9", "(0=todos)"},
            {"Label27", "Digite EXCLUI para concluir"},
        };
        for (const auto &[name, text] : texts)
            QCOMPARE(f.text(name), text);
        QCOMPARE(f.child<QRadioButton>("RBSalva")->text(), QString("Salva o Lote"));
        QCOMPARE(f.child<QRadioButton>("RBExclui")->text(), QString("Exclui o lote/lan"));
        for (const char *name : {"EditDel", "EditNumLote", "EditNumLan", "EditDelLote", "LabelLote",
                                 "LabelLan", "LabelValidadas"})
            QVERIFY(f.child(name));
        // Both deletion panels start hidden and the window opens in the lot-choice phase.
        QVERIFY(f.child("PanelDel")->isHidden());
        QVERIFY(f.child("PanelDelLote")->isHidden());
        QCOMPARE(f.state(), kChoosingALot);

        const QAbstractItemModel *grid = f.child<QTableView>("DBInEx")->model();
        QStringList titles;
        for (int column = 0; column < grid->columnCount(); ++column)
            titles << grid->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Lote", "Sequencial", "Cartela"}));
        f.chooseLot("7");
        f.enter("19");
        // After one entry the launch cell of the first row is painted yellow, and launch and card
        // are centred.
        QCOMPARE(grid->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        QCOMPARE(grid->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(grid->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }

    void aLotNumbersItsLaunches()
    {
        WindowFixture f;
        // Card 500 of lot 8 counts toward the total but must stay out of lot 7's grid.
        QVERIFY(f.reg.insert(inLot(500, 8, 1))); // another lot stays out of the view
        f.chooseLot("7");
        QCOMPARE(f.state(), kLotOpen);
        QVERIFY(f.grid().isEmpty());
        f.enter("19");
        // Typed key by key this time, so the field's per-key handling sees each digit before
        // Return.
        QTest::keyClicks(f.edit("EditVal"), "108");
        QTest::keyClick(f.edit("EditVal"), Qt::Key_Return);
        QCOMPARE(f.grid(), (QList<QList<int>>{{7, 1, 1}, {7, 2, 10}}));
        // The grid selects the newest row.
        QCOMPARE(f.child<QTableView>("DBInEx")->currentIndex().row(), 1);
        // The label counts the whole register: the two new cards plus card 500 of lot 8.
        QCOMPARE(f.text("LabelValidadas"), QString("3"));
        QCOMPARE(f.edit("EditVal")->text(), QString());
        QCOMPARE(f.form->lotValidation().launchCounter(), 3);

        // Save returns to lot choice and does not stay checked, so it works as a button every
        // time.
        f.click("RBSalva");
        QVERIFY(!f.child<QRadioButton>("RBSalva")->isChecked());
        QCOMPARE(f.state(), kChoosingALot);
        QCOMPARE(f.edit("EditLote")->text(), QString());
        QVERIFY(f.grid().isEmpty());
        QVERIFY(MessageBox::takeShown().isEmpty());

        // Closing the window keeps the lot's state; a resumed lot goes on under its last launch.
        f.form->close();
        f.form->showForLotChoice();
        f.chooseLot("7");
        // Resuming takes the highest launch stored for lot 7, which is 2, so the next card joins
        // launch 2.
        QCOMPARE(f.form->lotValidation().launchCounter(), 2);
        f.enter("27");
        QCOMPARE(f.grid(), (QList<QList<int>>{{7, 1, 1}, {7, 2, 2}, {7, 2, 10}}));
    }

    void aLotChoiceThatIsNoNumberChangesNothing()
    {
        WindowFixture f;
        for (const QString &text :
             {QString("sete"), QString(), QString("  "), QString(40'000, '9'), QString("\x01")}) {
            f.chooseLot(text);
            QCOMPARE(f.state(), kChoosingALot);
        }
        // No lot is ever chosen and no message is shown for a bad choice.
        QVERIFY(!f.form->lotValidation().currentLot());
        QVERIFY(MessageBox::takeShown().isEmpty());
    }

    void cardsValidatedBeforeAreReportedAndSkipped()
    {
        WindowFixture f;
        QVERIFY(f.reg.insert({30, std::nullopt, std::nullopt}));
        QVERIFY(f.reg.insert(inLot(31, 3, 4)));
        f.chooseLot("7");
        f.enter(kitCode(30, 25));
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        // One message for each card stored before, giving the lot and launch it already has; a
        // missing one reads Indefinido.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].caption, QString("Validação anterior"));
        QCOMPARE(shown[0].text, QString("Cartela 30 já validada no lote Indefinido lançamento Indefinido."));
        QCOMPARE(shown[1].text, QString("Cartela 31 já validada no lote 3 lançamento 4."));
        QCOMPARE(f.reg.lotEntries(7).size(), size_t(23));
        QVERIFY(f.reg.entry(26) == inLot(26, 7, 1));
        QVERIFY(f.reg.entry(31) == inLot(31, 3, 4));
        // The removal panel shows the lot and launch of the last reported card, 31, and both
        // fields are cleared for the next step.
        QVERIFY(f.child("PanelDel")->isVisible());
        QCOMPARE(f.text("LabelLote"), QString("3"));
        QCOMPARE(f.text("LabelLan"), QString("4"));
        QCOMPARE(f.edit("EditDel")->text(), QString());
        QCOMPARE(f.edit("EditVal")->text(), QString());
        // 25 is the whole register: 23 new cards plus the two found before.
        QCOMPARE(f.text("LabelValidadas"), QString("25"));

        QTest::keyClicks(f.edit("EditDel"), "exclui"); // capitals as typed
        // The field upper-cases what is typed, so a lowercase exclui still confirms.
        QCOMPARE(f.edit("EditDel")->text(), QString("EXCLUI"));
        QTest::keyClick(f.edit("EditDel"), Qt::Key_Return);
        // Confirming closes the panel and removes the card it showed, not both reported ones.
        QVERIFY(f.child("PanelDel")->isHidden());
        QVERIFY(!f.reg.contains(31)); // exactly the reported card
        QVERIFY(f.reg.contains(30));
        // The total drops by one while the grid keeps only lot 7's 23 cards.
        QCOMPARE(f.text("LabelValidadas"), QString("24"));
        QCOMPARE(f.grid().size(), 23);
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
    }

    void anEntryOfOneValidatedCardUsesNoLaunch()
    {
        WindowFixture f;
        f.chooseLot("7");
        f.enter("19");
        f.enter("19");
        // Only the second entry reports the card, so there is one message.
        QCOMPARE(MessageBox::takeShown().size(), 1);
        // The repeated card took no launch: card 1 took launch 1 and the counter stays at 2.
        QCOMPARE(f.form->lotValidation().launchCounter(), 2);
        // Any other word answers no and keeps the card.
        f.type("EditDel", "NAO");
        QVERIFY(f.reg.contains(1));
        f.enter("19");
        MessageBox::takeShown();
        f.type("EditDel", "EXCLUI");
        QVERIFY(!f.reg.contains(1));
        // Card 1 was in launch 1, behind the counter of 2, so removing it leaves the counter alone
        // and the lot open.
        QCOMPARE(f.form->lotValidation().launchCounter(), 2);
        QCOMPARE(f.state(), kLotOpen);
    }

    void theNinetyNinthLaunchClosesTheLot()
    {
        WindowFixture f;
        f.chooseLot("5");
        // Each single card is one launch, from 1 to 98.
        for (int card = 1; card <= 98; ++card)
            f.enter(CardCode(card));
        // No sound plays while the lot stays open.
        QVERIFY(Sound::takePlayed().isEmpty());
        QCOMPARE(f.state(), kLotOpen);
        f.enter(CardCode(99));
        // Closing the lot plays Validada.wav from the register's folder and returns to lot choice.
        QCOMPARE(Sound::takePlayed(), QStringList{f.dir.filePath("Validada.wav")});
        QCOMPARE(f.state(), kChoosingALot);
        QCOMPARE(f.edit("EditLote")->text(), QString());
        QVERIFY(f.grid().isEmpty());
        QCOMPARE(f.reg.lotEntries(5).back(), inLot(99, 5, 99));

        f.chooseLot("5");
        QCOMPARE(f.state(), kLotOpen);
        // A lot resumed at launch 99 still opens for entries.
        QCOMPARE(f.form->lotValidation().launchCounter(), 99);

        // A stored launch of 100 puts lot 6 in the full phase, with the card field disabled and
        // nothing registered.
        QVERIFY(f.reg.insert(inLot(300, 6, 100)));
        f.click("RBSalva");
        f.chooseLot("6");
        QCOMPARE(f.state(), kLotFull);
        f.enter(CardCode(400));
        QVERIFY(!f.reg.contains(400));
    }

    void iniciaEmptiesTheRegisterOnlyOnYes()
    {
        WindowFixture f;
        QVERIFY(f.reg.registerRange(1, 30, 2, 1).ok);
        // Typed in lowercase, inicia still raises the restart question.
        QTest::keyClicks(f.edit("EditLote"), "inicia");
        // The recorded message box gives this answer to the next question instead of waiting for
        // the operator.
        MessageBox::setNextAnswer(MessageBox::Answer::No);
        QTest::keyClick(f.edit("EditLote"), Qt::Key_Return);
        QList<MessageBox::Shown> asked = MessageBox::takeShown();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].caption, QString("Inicia validação"));
        QCOMPARE(asked[0].text,
                 QString("Quer mesmo cancelar todas as validacões existentes e reiniciar o processo?"));
        QCOMPARE(asked[0].icon, MessageBox::Icon::Question);
        // Answering No keeps all 30 cards and clears the field.
        QCOMPARE(f.reg.count(), 30);
        QCOMPARE(f.edit("EditLote")->text(), QString());
        QCOMPARE(f.state(), kChoosingALot);

        MessageBox::setNextAnswer(MessageBox::Answer::Yes);
        f.chooseLot("INICIA");
        QCOMPARE(f.reg.count(), 0);
        QCOMPARE(f.text("LabelValidadas"), QString("0"));
        QCOMPARE(f.state(), kChoosingALot);
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
    }

    void deletingALotOrALaunch_data()
    {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("launch");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QList<int>>("launchesLeft");
        // An empty lot keeps the number the panel fills in, 7; launch 0 and an empty launch both
        // mean the whole lot.
        QTest::newRow("launch 2") << ""
                                  << "2"
                                  << "EXCLUI" << QList<int>{1, 3};
        QTest::newRow("launch 0") << ""
                                  << "0"
                                  << "EXCLUI" << QList<int>{};
        QTest::newRow("no launch") << ""
                                   << ""
                                   << "EXCLUI" << QList<int>{};
        // Without the word nothing is deleted; lot 8 is outside the view, so it is kept too.
        QTest::newRow("not confirmed") << ""
                                       << "2"
                                       << "" << QList<int>{1, 2, 3};
        QTest::newRow("another lot") << "8"
                                     << "0"
                                     << "EXCLUI" << QList<int>{1, 2, 3};
    }
    void deletingALotOrALaunch()
    {
        QFETCH(QString, lot);
        QFETCH(QString, launch);
        QFETCH(QString, confirmation);
        QFETCH(QList<int>, launchesLeft);
        WindowFixture f;
        f.chooseLot("8");
        // Lot 8 gets one code of two cards, then Save returns to lot choice.
        f.enter("00000190000027");
        f.click("RBSalva");
        f.chooseLot("7");
        // Three blocks give lot 7 launches 1, 2 and 3 and leave the counter at 4.
        for (const char *block : {"00000350000043", "00000510000060", "00000780000086"})
            f.enter(QString::fromLatin1(block));

        // The delete choice opens its panel filled with the current lot and locks all three phase
        // controls until the deletion ends.
        f.click("RBExclui");
        QVERIFY(!f.child<QRadioButton>("RBExclui")->isChecked());
        QVERIFY(f.child("PanelDelLote")->isVisible());
        QCOMPARE(f.edit("EditNumLote")->text(), QString("7"));
        QCOMPARE(f.edit("EditNumLan")->text(), QString());
        QCOMPARE(f.state(), (QList<bool>{false, false, false}));
        if (!lot.isEmpty())
            f.type("EditNumLote", lot);
        // Enter in each field moves the flow on; after the confirmation the panel closes whether
        // or not anything was deleted.
        f.type("EditNumLan", launch);
        f.type("EditDelLote", confirmation);
        QVERIFY(f.child("PanelDelLote")->isHidden());
        QCOMPARE(f.state(), kLotOpen);
        QList<int> launches;
        // Collapses the lot's entries into their launches, each counted once as long as the
        // entries come grouped by launch.
        for (const RegisterEntry &e : f.reg.lotEntries(7)) {
            if (launches.isEmpty() || launches.back() != *e.lan)
                launches << *e.lan;
        }
        QCOMPARE(launches, launchesLeft);
        QCOMPARE(f.reg.lotEntries(8).size(), size_t(2));
        QCOMPARE(f.grid().size(), int(f.reg.lotEntries(7).size()));
        // The label shows the whole register, lot 8 included.
        QCOMPARE(f.text("LabelValidadas"), QString::number(f.reg.count()));
        // Deleting never gives launch numbers back.
        QCOMPARE(f.form->lotValidation().launchCounter(), 4);
    }

    void withAPasswordOnlyBarcodesAreTaken()
    {
        WindowFixture f;
        // Set after the fixture cleared it, so the password holds only for this test.
        QVERIFY(f.auth.password.set("ABCDE"));
        f.chooseLot("4");
        f.enter("19");
        f.enter(kitCode(1, 25));
        QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 2);
        for (const MessageBox::Shown &s : shown)
            QCOMPARE(s.caption, QString("Cartela sem codigo de autenticação"));
        // A rejected entry stays in the field so the operator can correct it.
        QCOMPARE(f.edit("EditVal")->text(), kitCode(1, 25)); // kept for correction
        f.enter(f.auth.barcode(3));
        QCOMPARE(f.grid(), (QList<QList<int>>{{4, 1, 3}}));
        // A barcode whose code does not match gets its own message and is not registered.
        f.enter(f.auth.barcodeWithWrongCode(4));
        shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Código de autenticação inválido"));
        QCOMPARE(f.reg.count(), 1);
        f.auth.password.clear();
    }

    // The offscreen platform does not switch windows on request, so the test switches the active
    // window the way the platform reports a switch.
    void comingBackFromAnotherWindowReturnsToTheLotChoice()
    {
        WindowFixture f;
        // The window is made active first, so activating it again later counts as coming back.
        QApplication::setActiveWindow(f.form);
        f.chooseLot("7");
        f.enter("19");
        QCOMPARE(f.state(), kLotOpen);

        // One of the window's own message boxes is no other window: the lot stays open.
        QDialog dialog(f.form);
        dialog.setModal(true);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.close();
        QApplication::setActiveWindow(f.form);
        QCOMPARE(f.state(), kLotOpen);

        // Activating the main window alone leaves the lot open; the reset happens only when the
        // lot window is activated again.
        QApplication::setActiveWindow(&f.mainWindow);
        QCOMPARE(f.state(), kLotOpen);
        QApplication::setActiveWindow(f.form);
        QCOMPARE(f.state(), kChoosingALot);
        QCOMPARE(f.edit("EditLote")->text(), QString());
        QVERIFY(f.grid().isEmpty());
        // The reset only returns the window to lot choice: lot 7 and its counter stay in the
        // validation.
        QCOMPARE(f.form->lotValidation().currentLot(), std::optional<int>(7));
        QCOMPARE(f.form->lotValidation().launchCounter(), 2);
        f.chooseLot("7");
        // Resuming reads the highest launch stored, 1, not the counter of 2 held before.
        QCOMPARE(f.form->lotValidation().launchCounter(), 1); // resumed under its last launch
    }

    void leavingTheFieldsByFocusRunsTheirHandlers()
    {
        WindowFixture f;
        QApplication::setActiveWindow(f.form);
        // Card 1 already sits in lot 3 launch 1, so entering it in lot 7 opens the removal panel.
        QVERIFY(f.reg.insert(inLot(1, 3, 1)));
        f.edit("EditLote")->setFocus();
        QTest::keyClicks(f.edit("EditLote"), "7");
        // Leaving the lot field with Tab also opens the lot and moves focus to the card field.
        QTest::keyClick(f.edit("EditLote"), Qt::Key_Tab);
        QCOMPARE(f.state(), kLotOpen);
        QVERIFY(f.edit("EditVal")->hasFocus());
        QTest::keyClicks(f.edit("EditVal"), "19");
        QTest::keyClick(f.edit("EditVal"), Qt::Key_Return);
        MessageBox::takeShown();
        // A reported card moves focus to the confirmation field.
        QVERIFY(f.edit("EditDel")->hasFocus());
        QTest::keyClicks(f.edit("EditDel"), "EXCLUI");
        QTest::mouseClick(f.child<QTableView>("DBInEx"), Qt::LeftButton);
        // Focus is also moved explicitly with a mouse reason, so EditDel loses it with the word
        // still typed and card 1 is deleted.
        f.child("DBInEx")->setFocus(Qt::MouseFocusReason);
        QVERIFY(f.child("PanelDel")->isHidden());
        QVERIFY(!f.reg.contains(1));
    }

    void fuzzedTextsInEveryField()
    {
        WindowFixture f;
        EntryFuzzer fuzzer(99);
        for (int round = 0; round < 300; ++round) {
            // Two rounds in three choose a lot from 0 to 4; the third sends fuzzed text.
            f.chooseLot(round % 3 ? QString::number(round % 5) : fuzzer.next());
            for (int i = 0; i < 3; ++i)
                f.enter(fuzzer.next());
            // The panel opens only when an entry reported a card; odd rounds answer EXCLUI, even
            // rounds fuzzed text.
            if (!f.child("PanelDel")->isHidden())
                f.type("EditDel", round % 2 ? QStringLiteral("EXCLUI") : fuzzer.next());
            // Every seventh round tries a lot or launch deletion, but only while the save and
            // delete panel is enabled.
            if (round % 7 == 0 && f.enabled("PanelSalva")) {
                f.click("RBExclui");
                f.type("EditNumLote", fuzzer.next());
                f.type("EditNumLan", fuzzer.next());
                f.type("EditDelLote", round % 2 ? QStringLiteral("EXCLUI") : fuzzer.next());
            }
            // Save ends each round back at lot choice.
            f.click("RBSalva");
        }
        MessageBox::takeShown();
        // Whatever was typed, the file must match the register, and every stored card must have a
        // lot and a launch from 1 to one below kLaunchLimit.
        VERIFY_REGISTER_MATCHES_FILE(f.reg);
        for (const RegisterEntry &e : entriesOf(f.reg))
            QVERIFY(e.lote && e.lan && *e.lan >= 1 && *e.lan < LotValidation::kLaunchLimit);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestLotValidationWindow)
#include "tst_lotvalidationwindow.moc"
