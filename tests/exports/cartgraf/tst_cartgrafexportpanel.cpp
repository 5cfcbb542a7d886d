/*
 * Drives the export panel in a window, as an operator would, over a bank loaded once, with
 * MessageBox recording each message and giving the next answer set by the test. init starts the
 * recording, clears the password, makes a fresh output folder and a new panel over it; cleanup
 * fails any test that leaves a shown message untaken, then deletes the window and the panel with
 * it. The tests check control names and captions, focus and tab order, the estimate of the number
 * of files, golden files and memo text, the question about cards without a face, and inputs that
 * stop before anything is written. Controls are found by object name through child, which ends the
 * whole run when one is missing.
 */
#include "CartgrafGolden.h"
#include "TestFolder.h"
#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "carddata/CardPassword.h"
#include "exports/cartgraf/CartgrafExportPanel.h"
#include "platform/MessageBox.h"
#include "platform/NumberInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The estimate as the panel first shows it, and as it stays after an estimate is refused.
const QString kFirstFileCount = QStringLiteral("(Arquivos CARTGRAF a gerar: 1)");

} // namespace

class TestCartgrafExportPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CartgrafGolden::writeComplement(m_bankFolder);
        // Only card 1,000,000 needs checking; the bank-end case depends on its face.
        fillCardBank(m_bank, m_bankFolder.folder(), QStringLiteral("banco1mi.db"));
        QVERIFY(m_bank.hasFace(1000000));
    }

    void init()
    {
        MessageBox::startRecording();
        // So a password set by one row is not in effect for the next.
        m_password.clear();
        m_out = std::make_unique<TestFolder>();
        makePanel(m_out->path());
    }

    void cleanup()
    {
        // Each test must take, with takeShown, every message it expects; any other message fails
        // it here.
        QCOMPARE(MessageBox::takeShown().size(), 0); // every test takes the messages it expects
        m_window.reset();
    }

    void controlsCarryTheirNamesAndCaptions()
    {
        // Each label is found by object name and must carry exactly this caption.
        const QList<QPair<const char *, const char *>> captions = {
            {"Label9", "Geração de arquivo texto das cartelas para gráfica"},
            {"Label10", "Este procedimento gera um ou mais arquivos CARTGRAF.CSV para uso externo"},
            {"Label12",
             "(Os arquivos serão gerados na pasta de instalação do programa, por padrão a pasta C:\\Tombix)"},
            {"Label17", "Cartela inicial"},
            {"Label19", "Quantidade"},
            {"Label37", "Cartelas por registro(1 a 10)"},
            {"Label78", "Cartelas por arquivo CARTGRAF"},
            {"Label13", "(Mínimo 100)"},
            {"LabelCPA", "(Arquivos CARTGRAF a gerar: 1)"},
        };
        for (const auto &[name, caption] : captions) {
            const auto *label = m_panel->findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY2(label, name);
            QCOMPARE(label->text(), QString::fromUtf8(caption));
        }
        QCOMPARE(button("ButtonGera")->text(), QStringLiteral("Gera"));
        QCOMPARE(button("ButtonSaiG")->text(), QStringLiteral("Sai"));
        for (const char *name : {"EditCIG", "EditQuantG", "EditCPA"})
            QCOMPARE(edit(name)->text(), QString());
        // Cards per line is the only field that starts filled, with 1.
        QCOMPARE(edit("EditCRG")->text(), QStringLiteral("1"));
        QVERIFY(memo()->isReadOnly());
        QCOMPARE(m_panel->objectName(), QStringLiteral("PanelTexto"));
    }

    void opensOnTheFirstCardAndKeepsItsFields()
    {
        QVERIFY(!m_panel->isVisible());
        m_panel->showPanel();
        QVERIFY(m_panel->isVisible());
        QVERIFY(edit("EditCIG")->hasFocus());

        edit("EditCIG")->setText(QStringLiteral("5"));
        // Sai hides the panel but keeps what was typed, and the next showPanel puts the focus back
        // on the first card.
        QTest::mouseClick(button("ButtonSaiG"), Qt::LeftButton);
        QVERIFY(!m_panel->isVisible());
        m_panel->showPanel();
        QCOMPARE(edit("EditCIG")->text(), QStringLiteral("5"));
        QVERIFY(edit("EditCIG")->hasFocus());
    }

    void exportsAsTheOperatorTypes()
    {
        m_panel->showPanel();
        QTest::keyClicks(focused(), QStringLiteral("1"));
        // Tab order: first card, quantity, cards per line, cards per file, then the Gera button.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QTest::keyClicks(focused(), QStringLiteral("250"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        // Leaving the quantity puts it in the empty cards per file.
        QCOMPARE(edit("EditCPA")->text(), QStringLiteral("250"));
        QCOMPARE(focused(), edit("EditCRG"));
        // Ctrl+A selects the 1 the field starts with, so typing replaces it.
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), QStringLiteral("3"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), edit("EditCPA"));
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), QStringLiteral("100"));
        // The estimate is not changed while typing, only on leaving the field: 250 cards at 100
        // per file give 3.
        QCOMPARE(label("LabelCPA")->text(), kFirstFileCount);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(label("LabelCPA")->text(), QStringLiteral("(Arquivos CARTGRAF a gerar: 3)"));
        QCOMPARE(focused(), button("ButtonGera"));
        // Space presses the focused Gera button.
        QTest::keyClick(focused(), Qt::Key_Space);

        CartgrafGolden::compareWithGolden(m_out->path(), QStringLiteral("split-250"));
        // The memo holds the same lines as the command line writes, joined by newlines but with
        // none after the last.
        QCOMPARE(memo()->toPlainText(),
                 CartgrafGolden::progressLinesFor(QStringLiteral("split-250")).join('\n'));
    }

    void writesTheExpectedFiles_data() { CartgrafGolden::addCaseColumns(); }
    void writesTheExpectedFiles()
    {
        QFETCH(QString, firstCard);
        QFETCH(QString, quantity);
        QFETCH(QString, cardsPerLine);
        QFETCH(QString, cardsPerFile);
        QFETCH(QString, password);
        QFETCH(QString, golden);

        if (!password.isEmpty())
            QVERIFY(m_password.set(password));
        fill(firstCard, quantity, cardsPerLine, cardsPerFile);
        // Only rows whose range holds cards without a face ask this question; the loop below
        // accepts none, one or more, all with this caption.
        MessageBox::setNextAnswer(MessageBox::Answer::Yes); // cards without a face: export them anyway
        QTest::mouseClick(button("ButtonGera"), Qt::LeftButton);

        CartgrafGolden::compareWithGolden(m_out->path(), golden);
        QCOMPARE(memo()->toPlainText(), CartgrafGolden::progressLinesFor(golden).join('\n'));
        for (const MessageBox::Shown &shown : MessageBox::takeShown())
            QCOMPARE(shown.caption, QStringLiteral("Cartelas sem face"));
    }

    void asksBeforeExportingCardsWithoutFace_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("goes on") << int(MessageBox::Answer::Yes);
        QTest::newRow("stops") << int(MessageBox::Answer::No);
    }
    void asksBeforeExportingCardsWithoutFace()
    {
        QFETCH(int, answer);
        // From 999,998 the range stops at 1,000,000, and 999,999 in it has no face, so the
        // question is asked before writing.
        fill("999998", "5", "1", "100");
        MessageBox::setNextAnswer(MessageBox::Answer(answer));
        QTest::mouseClick(button("ButtonGera"), Qt::LeftButton);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, MessageBox::Icon::Question);
        QCOMPARE(shown[0].caption, QStringLiteral("Cartelas sem face"));
        // CARTGRAF.CSV, since 5 cards fit in one file of 100.
        const bool wrote = QFile::exists(QDir(m_out->path()).filePath("CARTGRAF.CSV"));
        QCOMPARE(wrote, answer == int(MessageBox::Answer::Yes));
    }

    void stopsWithoutWriting_data()
    {
        QTest::addColumn<QStringList>("fields"); // first card, quantity, per line, per file
        QTest::addColumn<QString>("caption");    // empty: no message
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expectedMemo");

        const QString small = QStringLiteral("Arquivo muito pequeno");
        const QString minimum = QStringLiteral("a quantidade mínima de cartelas por arquivo é 100.");
        const QString number = QString::fromUtf8(kNotAWholeNumberCaption);
        const QString huge = QStringLiteral("99999999999999999999");
        // Cards per file below 100, empty, in letters or too large all give the same message,
        // while cards per line in letters is taken as 1.
        QTest::newRow("99 per file") << QStringList{"1", "3", "1", "99"} << small << minimum << QString();
        QTest::newRow("no cards per file") << QStringList{"1", "3", "1", ""} << small << minimum << QString();
        QTest::newRow("letters per file")
            << QStringList{"1", "3", "1", "mil"} << small << minimum << QString();
        QTest::newRow("overflowing per file")
            << QStringList{"1", "3", "1", huge} << small << minimum << QString();
        QTest::newRow("letters in first card")
            << QStringList{"um", "3", "1", "100"} << number << notAWholeNumberMessage(u"um") << QString();
        QTest::newRow("decimal first card")
            << QStringList{"1.5", "3", "1", "100"} << number << notAWholeNumberMessage(u"1.5") << QString();
        QTest::newRow("overflowing first card")
            << QStringList{huge, "3", "1", "100"} << number << notAWholeNumberMessage(huge) << QString();
        QTest::newRow("letters in quantity")
            << QStringList{"1", "três", "1", "100"} << number << notAWholeNumberMessage(u"três") << QString();
        QTest::newRow("overflowing quantity")
            << QStringList{"1", huge, "1", "100"} << number << notAWholeNumberMessage(huge) << QString();
        // Zero or empty first card or quantity stop without a message; " " counts as empty.
        QTest::newRow("first card 0")
            << QStringList{"0", "3", "1", "100"} << QString() << QString() << QString();
        QTest::newRow("first card empty")
            << QStringList{"", "3", "1", "100"} << QString() << QString() << QString();
        QTest::newRow("quantity 0") << QStringList{"1", "0", "1", "100"} << QString() << QString()
                                    << QString();
        QTest::newRow("quantity empty")
            << QStringList{"1", " ", "1", "100"} << QString() << QString() << QString();
        // A negative quantity writes no file but still reports the export as finished.
        QTest::newRow("negative quantity") << QStringList{"1", "-5", "1", "100"} << QString() << QString()
                                           << QStringLiteral("Geração de arquivos concluída.");
    }

    void stopsWithoutWriting()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, expectedMemo);

        // An earlier line in the memo shows that each stopped export clears it.
        memo()->setPlainText(QStringLiteral("Arquivo gerado: CARTGRAF.CSV")); // left from an earlier export
        fill(fields[0], fields[1], fields[2], fields[3]);
        QTest::mouseClick(button("ButtonGera"), Qt::LeftButton);

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), caption.isEmpty() ? 0 : 1);
        if (!caption.isEmpty()) {
            QCOMPARE(shown[0].caption, caption);
            QCOMPARE(shown[0].text, text);
            // Messages about the input are information, not questions.
            QCOMPARE(shown[0].icon, MessageBox::Icon::Information);
        }
        QCOMPARE(memo()->toPlainText(), expectedMemo);
        QVERIFY(CartgrafGolden::exportFilesIn(m_out->path()).isEmpty());
    }

    void estimateRefusesWhatItCannotDivide_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("cardsPerFile");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");

        const QString number = QString::fromUtf8(kNotAWholeNumberCaption);
        QTest::newRow("letters per file") << "250"
                                          << "cem" << number << notAWholeNumberMessage(u"cem");
        QTest::newRow("overflowing per file")
            << "250"
            << "99999999999999999999" << number << notAWholeNumberMessage(u"99999999999999999999");
        QTest::newRow("letters in quantity") << "dez"
                                             << "100" << number << notAWholeNumberMessage(u"dez");
        QTest::newRow("0 per file") << "250"
                                    << "0" << QStringLiteral("Arquivo muito pequeno")
                                    << QStringLiteral("a quantidade mínima de cartelas por arquivo é 100.");
    }

    void estimateRefusesWhatItCannotDivide()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, cardsPerFile);
        QFETCH(QString, caption);
        QFETCH(QString, text);

        m_panel->showPanel();
        edit("EditQuantG")->setText(quantity);
        // The fields are set directly; only the Tab below leaves the cards-per-file field and
        // starts the estimate.
        edit("EditCPA")->setText(cardsPerFile);
        edit("EditCPA")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(focused(), Qt::Key_Tab);

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, caption);
        QCOMPARE(shown[0].text, text);
        // A refused estimate leaves the count label as it was.
        QCOMPARE(label("LabelCPA")->text(), kFirstFileCount);

        // The focus going to a message box or another program is no exit from the field.
        QFocusEvent toAnotherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(edit("EditCPA"), &toAnotherWindow);
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    void reportsAFolderItCannotWriteTo()
    {
        m_out->write(QStringLiteral("plain-file"), "not a folder");
        // The panel is made again over a folder whose parent is a plain file, so the first write
        // fails.
        makePanel(m_out->filePath(QStringLiteral("plain-file/export")));
        fill(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("100"));
        QTest::mouseClick(button("ButtonGera"), Qt::LeftButton);

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Erro de gravação"));
        QVERIFY2(shown[0].text.contains(QStringLiteral("CARTGRAF.CSV")), qPrintable(shown[0].text));
        // A failed write leaves the memo empty.
        QCOMPARE(memo()->toPlainText(), QString());
    }

private:
    void makePanel(const QString &folder)
    {
        m_window = std::make_unique<QWidget>();
        // A fixed size, the same for every test.
        m_window->resize(1328, 676);
        // The panel is a child of the window, which owns and deletes it; m_panel is only a pointer
        // to it.
        m_panel = new CartgrafExportPanel(m_bank, CardAuthenticator{m_bank, m_password, 1},
                                          WorkingFolder(folder), m_window.get());
        m_window->show();
        // Focus checks such as hasFocus need the window active first.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void fill(const QString &first, const QString &quantity, const QString &perLine, const QString &perFile)
    {
        // showPanel first, so the fields are set on a visible panel.
        m_panel->showPanel();
        edit("EditCIG")->setText(first);
        edit("EditQuantG")->setText(quantity);
        edit("EditCRG")->setText(perLine);
        edit("EditCPA")->setText(perFile);
    }

    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QLabel *label(const char *name) const { return child<QLabel>(name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QPlainTextEdit *memo() const { return child<QPlainTextEdit>("MemoGraf"); }
    QWidget *focused() const { return QApplication::focusWidget(); }

    template <typename Widget> Widget *child(const char *name) const
    {
        auto *widget = m_panel->findChild<Widget *>(QString::fromLatin1(name));
        // Stops the whole run with the missing name rather than letting a test dereference null.
        if (!widget)
            qFatal("PanelTexto has no %s", name);
        return widget;
    }

    TestFolder m_bankFolder;
    CardBank m_bank;
    CardPassword m_password;
    std::unique_ptr<TestFolder> m_out;
    std::unique_ptr<QWidget> m_window;
    CartgrafExportPanel *m_panel = nullptr;
};

// QTEST_MAIN, not the guiless form, as the panel needs a QApplication for its widgets.
QTEST_MAIN(TestCartgrafExportPanel)
#include "tst_cartgrafexportpanel.moc"
