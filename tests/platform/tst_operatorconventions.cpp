/*
 * Qt Test suite that checks the behaviour applyOperatorConventions installs on the application:
 * Enter presses only the focused button, and message boxes and standard dialog buttons show
 * Portuguese texts. It also checks that presentAsWindow makes screen readers see a top-level
 * widget as a window named by its title. The conventions are applied once in initTestCase and stay
 * as shared application state for every later test, while each test builds its own widgets on the
 * stack.
 */
#include "platform/MessageBox.h"
#include "platform/widgets/OperatorConventions.h"
#include "platform/widgets/WindowRole.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

class TestOperatorConventions : public QObject
{
    Q_OBJECT

private slots:
    // Runs before any test; if applying fails, the whole run stops with the file name as the
    // failure message.
    void initTestCase() { QVERIFY2(applyOperatorConventions(*qApp), "qtbase_pt_BR.qm"); }

    // Each row repeats the whole test, so the Return key of the main block and the keypad Enter
    // are both covered.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter of the main keys") << int(Qt::Key_Return);
        QTest::newRow("Enter of the number pad") << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new QLineEdit;
        auto *gera = new QPushButton(QStringLiteral("Gera"));
        auto *salva = new QRadioButton(QStringLiteral("Salva o Lote"));
        layout->addWidget(edit);
        layout->addWidget(gera);
        layout->addWidget(salva);
        // The window must be shown and active before key clicks; otherwise focus changes and key
        // events may not reach the widgets.
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Counts clicked emissions, so every later step checks the running total rather than a
        // fresh count.
        QSignalSpy pressed(gera, &QPushButton::clicked);

        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(pressed.count(), 0); // only a button that has the focus

        gera->setFocus();
        QTest::keyClick(gera, Qt::Key(key));
        QCOMPARE(pressed.count(), 1);

        salva->setFocus();
        QTest::keyClick(salva, Qt::Key(key));
        // For a radio button, the same key checks it instead of emitting a click on the push
        // button.
        QVERIFY(salva->isChecked());

        // A disabled button must ignore the key, so the count stays at 1.
        gera->setEnabled(false);
        QTest::keyClick(gera, Qt::Key(key));
        QCOMPARE(pressed.count(), 1);
    }

    // Read from the real box the operator sees, not from our own wrappers.
    void questionsAnswerInPortuguese()
    {
        QString yes, no;
        // MessageBox::question blocks in the box's own event loop, so the zero timer runs only
        // once that box is the active modal widget; clicking No ends the loop so question can
        // return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(MessageBox::question(nullptr, QStringLiteral("Pergunta"), QStringLiteral("Continua?")),
                 MessageBox::Answer::No);
        // Removes the mnemonic marker before comparing, so "&Sim" compares as "Sim".
        QCOMPARE(yes.remove(u'&'), QStringLiteral("Sim"));
        QCOMPARE(no.remove(u'&'), QStringLiteral("Não"));
    }

    void standardButtonsComeFromQtsPortugueseTexts()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Salvar"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
        QCOMPARE(buttons.button(QDialogButtonBox::Close)->text().remove(u'&'), QStringLiteral("Fechar"));
    }

    // Screen readers find a plain top-level widget as a window named by its title, also when they
    // had asked about it before it was marked, and the name follows a new title.
    void presentedWindowsAreWindowsNamedByTheirTitle_data()
    {
        QTest::addColumn<bool>("askedBefore");
        QTest::newRow("perguntada depois") << false;
        QTest::newRow("perguntada antes") << true;
    }
    void presentedWindowsAreWindowsNamedByTheirTitle()
    {
        QFETCH(bool, askedBefore);
        QWidget window(nullptr, Qt::Window);
        window.setWindowTitle(QStringLiteral("Cartelas ganhadoras"));
        // Querying first makes Qt hold an interface with the Client role, so this row checks that
        // marking still takes effect afterwards.
        if (askedBefore)
            QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Client);
        presentAsWindow(window);
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(&window);
        QCOMPARE(seen->role(), QAccessible::Window);
        QCOMPARE(seen->text(QAccessible::Name), QStringLiteral("Cartelas ganhadoras"));
        // The name is read again after the new title to check that it follows the title.
        window.setWindowTitle(QStringLiteral("Painel do salão"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name),
                 QStringLiteral("Painel do salão"));
    }
};

QTEST_MAIN(TestOperatorConventions)
#include "tst_operatorconventions.moc"
