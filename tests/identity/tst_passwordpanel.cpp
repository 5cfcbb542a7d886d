/*
 * Drives PasswordPanel through its widgets, found by object name, and checks what it leaves in a
 * shared CardPassword and which notices MessageBox recorded. Each test gets a new panel in init,
 * placed as in the main window over an 800×600 host and shown with an earlier password already
 * set. cleanup deletes the panel and requires that no notice was left unread. The tests cover the
 * labels and layout, the masked and capitalised boxes, the outcome of OK for each pair of entries,
 * Return moving on from the first box, and the code formed from the stored password.
 */
#include "IdentityFixtures.h"
#include "MainWindowPlace.h"
#include "carddata/AuthCode.h"
#include "carddata/CardPassword.h"
#include "carddata/PasswordPanel.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The panel driven as the operator does: keys into the two boxes, then "OK".
class TestPasswordPanel : public QObject
{
    Q_OBJECT

private:
    // The host window lasts for the whole run; only the panel is replaced for each test.
    QWidget m_window;
    // Persists across tests and is what the panel writes to; init gives it a password each time
    // before the panel is shown.
    CardPassword m_password;
    // A child of m_window, but deleted in cleanup, which also removes it from the host before the
    // next init creates another.
    PasswordPanel *m_panel = nullptr;

    // Looks a widget up by object name inside the panel. A missing name stops the whole run with
    // qFatal instead of failing one check.
    template <typename T> T *named(const char *name)
    {
        T *widget = m_panel->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget named %s", name);
        return widget;
    }

    void enter(const QString &typed, const QString &confirmed)
    {
        QTest::keyClicks(named<QLineEdit>("EditS1"), typed);
        QTest::keyClicks(named<QLineEdit>("EditS2"), confirmed);
        QTest::mouseClick(named<QPushButton>("ButtonOkSenha"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        // Notices are recorded so each test can read back, with takeShown, exactly which ones
        // appeared.
        MessageBox::startRecording();
        m_window.resize(800, 600);
        m_panel = new PasswordPanel(m_password, &m_window);
        placeAsInMainWindow(m_panel);
        // The panel is hidden first, so it is showPanel that makes it visible, as checked below.
        m_panel->hide();
        m_window.show();
        // A password from an earlier entry: every "OK" starts by dropping it.
        QVERIFY(m_password.set(QStringLiteral("ZZZZZ")));
        m_panel->showPanel();
        QVERIFY(m_panel->isVisible());
    }
    void cleanup()
    {
        delete m_panel;
        // Any notice a test did not take fails it here.
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    void looksAsDescribed()
    {
        QCOMPARE(m_panel->objectName(), QStringLiteral("PanelSenha"));
        QStringList texts;
        for (const QLabel *label : m_panel->findChildren<QLabel *>())
            texts << label->text();
        for (const QString &expected :
             {QStringLiteral("Senha de autenticação das cartelas"),
              QStringLiteral(
                  "Por segurança, essa senha não é salva no sistema, tendo que ser digitada e confirmada "
                  "antes de emitir cartelas ou realizar sorteios. Se não for digitada, não será emitido "
                  "código de autenticação."),
              QStringLiteral("Digite a senha com 5 caracteres alfanuméricos."), QStringLiteral("Senha"),
              QStringLiteral("Confirme")})
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        QCOMPARE(named<QPushButton>("ButtonOkSenha")->text(), QStringLiteral("OK"));
        // Everything fits on the panel.
        for (const QWidget *child : m_panel->findChildren<QWidget *>())
            QVERIFY2(m_panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    void boxesMaskAndCapitalise()
    {
        QLineEdit *box = named<QLineEdit>("EditS1");
        QTest::keyClicks(box, QStringLiteral("ab1c#"));
        // Letters are capitalised as they are typed and other characters are kept. Both boxes
        // display one asterisk per character.
        QCOMPARE(box->text(), QStringLiteral("AB1C#"));
        QCOMPARE(box->displayText(), QStringLiteral("*****"));
        QTest::keyClicks(named<QLineEdit>("EditS2"), QStringLiteral("x"));
        QCOMPARE(named<QLineEdit>("EditS2")->displayText(), QStringLiteral("*"));
    }

    void ok_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("confirmed");
        QTest::addColumn<QString>("password"); // the password afterwards; empty for none
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("caption"); // of the notice shown; empty for none
        QTest::addColumn<QString>("message");
        QTest::newRow("five characters") << "SENHA"
                                         << "SENHA"
                                         << "SENHA" << true << ""
                                         << "";
        QTest::newRow("small letters") << "senha"
                                       << "SENHA"
                                       << "SENHA" << true << ""
                                       << "";
        // Outer blanks are trimmed before the two entries are compared and stored.
        QTest::newRow("blanks around") << " A1#B2 "
                                       << "A1#B2"
                                       << "A1#B2" << true << ""
                                       << "";
        // Both boxes empty is accepted and leaves no password, so no codes are formed.
        QTest::newRow("both empty: no codes") << ""
                                              << ""
                                              << "" << true << ""
                                              << "";
        // A refusal keeps the panel open and shows one Information notice, and the password column
        // expects none.
        QTest::newRow("different texts") << "SENHA"
                                         << "SENHB"
                                         << "" << false << "Senhas diferentes."
                                         << "As senhas digitadas dever ser idênticas.";
        QTest::newRow("one box empty") << "SENHA"
                                       << ""
                                       << "" << false << "Senhas diferentes."
                                       << "As senhas digitadas dever ser idênticas.";
        // Equal entries of the wrong length get the length notice instead of the mismatch notice.
        QTest::newRow("four characters") << "ABCD"
                                         << "ABCD"
                                         << "" << false << "Senha inválida."
                                         << "A senha deve ter 5 caracteres.";
        QTest::newRow("six characters") << "ABCDEF"
                                        << "ABCDEF"
                                        << "" << false << "Senha inválida."
                                        << "A senha deve ter 5 caracteres.";
    }
    void ok()
    {
        QFETCH(QString, typed);
        QFETCH(QString, confirmed);
        QFETCH(QString, password);
        QFETCH(bool, closes);
        QFETCH(QString, caption);
        QFETCH(QString, message);

        enter(typed, confirmed);
        QCOMPARE(m_password.text(), password);
        QCOMPARE(m_panel->isVisible(), !closes);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        // Exactly one notice is expected when the row gives a caption, and none otherwise.
        QCOMPARE(shown.size(), caption.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(shown[0].caption, caption);
            QCOMPARE(shown[0].text, message);
            QCOMPARE(shown[0].icon, MessageBox::Icon::Information);
        }
    }

    void enterGoesOnToConfirmThenActsAsOk()
    {
        // The host is made active first so that focus moves caused by key presses take effect and
        // can be checked.
        QApplication::setActiveWindow(&m_window);
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
        QTest::keyClicks(named<QLineEdit>("EditS1"), QStringLiteral("SENHA"));
        QTest::keyClick(named<QLineEdit>("EditS1"), Qt::Key_Return);
        QCOMPARE(m_password.text(), QStringLiteral("ZZZZZ")); // nothing taken, nothing dropped yet
        QVERIFY(m_panel->isVisible());
        // Return in the first box only moves focus to the second box.
        QVERIFY(named<QLineEdit>("EditS2")->hasFocus());
        QTest::keyClicks(named<QLineEdit>("EditS2"), QStringLiteral("SENHA"));
        // Return in the second box acts as OK.
        QTest::keyClick(named<QLineEdit>("EditS2"), Qt::Key_Return);
        QCOMPARE(m_password.text(), QStringLiteral("SENHA"));
        QVERIFY(!m_panel->isVisible());
        QCOMPARE(MessageBox::takeShown().size(), 0);
    }

    // The code does not depend on how the letters were typed, and reopening the panel shows empty boxes.
    void typedPasswordFormsCodes()
    {
        enter(QStringLiteral("abcde"), QStringLiteral("abcde"));
        const std::unique_ptr<CardBank> bank = builtInBank();
        // This is the same code, 06690, that the command-line tool gives for card 1 with abcde on
        // stdin, so panel and tool agree.
        QCOMPARE(authCode(*bank, m_password, 1, 1), QStringLiteral("06690"));

        m_panel->showPanel();
        QVERIFY(named<QLineEdit>("EditS1")->text().isEmpty());
        QVERIFY(named<QLineEdit>("EditS2")->text().isEmpty());
    }
};

QTEST_MAIN(TestPasswordPanel)
#include "tst_passwordpanel.moc"
