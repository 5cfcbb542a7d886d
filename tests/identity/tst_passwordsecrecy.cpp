#include "CliRunner.h"
#include "IdentityFixtures.h"
#include "TestFolder.h"
#include "carddata/AuthCode.h"
#include "carddata/CardPassword.h"
#include "carddata/PasswordPanel.h"
#include "platform/MessageBox.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Every way the password could sit in a file: as typed and in capitals, one byte or two per character.
QList<QByteArray> storedForms(const QString &password)
{
    QList<QByteArray> forms;
    for (const QString &text : {password.toLower(), password.toUpper()}) {
        forms << text.toLatin1();
        forms << QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    return forms;
}

} // namespace

// The card password lives in memory only: after it has been typed, used to form codes in the
// program and given to the command-line tool, no file of the working folder holds it.
class TestPasswordSecrecy : public QObject
{
    Q_OBJECT

private slots:
    void passwordReachesNoFile()
    {
        TestFolder dir;
        qputenv("QUINARA_HOME", dir.path().toLocal8Bit());
        const QString typed = QStringLiteral("qw7rt");
        MessageBox::startRecording();

        CardPassword password;
        {
            QWidget window;
            PasswordPanel panel(password, &window);
            window.show();
            panel.showPanel();
            QTest::keyClicks(panel.findChild<QLineEdit *>("EditS1"), typed);
            QTest::keyClicks(panel.findChild<QLineEdit *>("EditS2"), typed);
            QTest::mouseClick(panel.findChild<QPushButton *>("ButtonOkSenha"), Qt::LeftButton);
        }
        QCOMPARE(password.text(), typed.toUpper());
        const std::unique_ptr<CardBank> bank = builtInBank();
        for (int card = 1; card <= 500; ++card)
            QCOMPARE(authCode(*bank, password, 1, card).size(), 5);

        const CliRun run = runCli(dir.path(), {"cartela", "7", "--senha-stdin"}, typed.toLatin1() + '\n');
        QCOMPARE(run.status, 0);
        QCOMPARE(run.fields().value("autenticacao"), authCode(*bank, password, 1, 7));
        QVERIFY(!run.out.contains(typed, Qt::CaseInsensitive));

        int filesRead = 0;
        QDirIterator files(dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            for (const QByteArray &form : storedForms(typed))
                QVERIFY2(!bytes.contains(form), qPrintable(file.fileName()));
            ++filesRead;
        }
        // The tool writes the installation settings on its first run: the search looked at real files.
        QVERIFY(filesRead > 0);
    }
};

QTEST_MAIN(TestPasswordSecrecy)
#include "tst_passwordsecrecy.moc"
