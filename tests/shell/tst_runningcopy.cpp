/*
 * Tests RunningCopyLock and settleRunningCopyLock, which keep two copies of the program from
 * working on one folder through a quinara.lock file. Lock files are laid down by hand in a
 * TestFolder: crash leftovers, or contents built by lockNaming for a chosen owner. Each acquire()
 * is judged by its outcome, its error text and what the file holds afterwards. For the read-only
 * folder cases, this same binary runs again as a child with --child-lock, under an ordinary user,
 * and prints its outcome and text. The last test starts the real program three times on one
 * folder.
 */
#include "TestFolder.h"
#include "platform/MessageBox.h"
#include "shell/RunningCopyLock.h"
#include "shell/RunningCopyPrompt.h"

#include <QLockFile>
#include <QSysInfo>

#include <optional>
#include <unistd.h>

#include <QProcess>
#include <QtTest>

namespace {

// No process can have this id: it lies above the largest the kernel gives.
constexpr qint64 kGonePid = 4194305;

// Bare file name of this test binary. A lock naming a live pid counts as held only when its
// program line matches this name, as the cases below show.
QString thisProgram()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// A lock as a copy writes it: process, program, computer name, computer id, boot id.
QByteArray lockNaming(qint64 pid, const QString &program, const QString &host, const QByteArray &hostId)
{
    // Each field ends with a newline. The boot id is the running system's, so every made-up lock
    // reads as written since the current boot.
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' + hostId + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// The lock files of the cases below, by the copy that left them.
QByteArray lockLeftBy(const QString &copy)
{
    // All but the other-computer case carry this computer's id. The host name may differ
    // ("nome-antigo") while the id matches, and such a lock is still judged as local.
    const QByteArray ourId = QSysInfo::machineUniqueId();
    if (copy == QStringLiteral("outro computador"))
        return lockNaming(4321, QStringLiteral("quinara"), QStringLiteral("caixa-2"), "id-de-outra-maquina");
    if (copy == QStringLiteral("renomeado, cópia encerrada"))
        return lockNaming(kGonePid, thisProgram(), QStringLiteral("nome-antigo"), ourId);
    // The pid is this live test process and the program name matches, so the lock counts as held
    // by a running copy.
    if (copy == QStringLiteral("renomeado, cópia aberta"))
        return lockNaming(QCoreApplication::applicationPid(), thisProgram(), QStringLiteral("nome-antigo"),
                          ourId);
    // A live pid under another program's name: the pid is taken as reused, and the lock is taken
    // over.
    if (copy == QStringLiteral("número reusado por outro programa"))
        return lockNaming(QCoreApplication::applicationPid(), QStringLiteral("outro-programa"),
                          QSysInfo::machineHostName(), ourId);
    if (copy == QStringLiteral("cópia encerrada"))
        return lockNaming(kGonePid, thisProgram(), QSysInfo::machineHostName(), ourId);
    // The read-only test compares a missing lock file against this empty array.
    return {}; // no lock
}

// Child process of the read-only folder cases: takes the lock and tells the outcome and the text.
int runChildLock(const QString &folder)
{
    // The folder comes from the child's command line.
    RunningCopyLock lock{WorkingFolder(folder)};
    // Printed as an int; the parent compares it against the enum values cast to int.
    const int outcome = int(lock.acquire());
    // Two lines, outcome then error text, which the parent splits on '\n'.
    std::printf("%d\n%s\n", outcome, lock.errorString().toUtf8().constData());
    // Always 0, so any other exit code seen by the parent means the child stopped before printing,
    // such as 90 from the user drop.
    return 0;
}

// The superuser writes anywhere; the child drops to an ordinary user to meet the folder's protection.
void runAsOrdinaryUser(QProcess &process)
{
    // The modifier runs in the child after fork and before the program starts.
    process.setChildProcessModifier([] {
        // Only when running as the superuser. The group is set before the user, because once root
        // is given up the group can no longer be changed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(90);
    });
}

} // namespace

// The real program, started twice on one working folder.
class TestRunningCopy : public QObject
{
    Q_OBJECT

private slots:
    // What a power cut can leave behind: a lock naming no copy at all, or one that is not a file.
    void leftoverLocksAreTakenOverOrReported_data()
    {
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<int>("outcome");
        QTest::newRow("empty file") << "empty" << int(RunningCopyLock::Outcome::Acquired);
        QTest::newRow("garbage") << "garbage" << int(RunningCopyLock::Outcome::Acquired);
        QTest::newRow("read-only garbage") << "read-only" << int(RunningCopyLock::Outcome::Acquired);
        QTest::newRow("a folder") << "folder" << int(RunningCopyLock::Outcome::Unusable);
        QTest::newRow("held by this live process")
            << "held" << int(RunningCopyLock::Outcome::HeldByRunningCopy);
    }
    void leftoverLocksAreTakenOverOrReported()
    {
        QFETCH(QString, leftover);
        QFETCH(int, outcome);
        TestFolder dir;
        const QString path = dir.filePath("quinara.lock");
        std::optional<QLockFile> other;
        // A folder in the lock's place gives Unusable, with the path in the error text.
        if (leftover == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("quinara.lock"));
        } else if (leftover == "held") {
            other.emplace(path);
            // A live QLockFile in this same process is a running owner.
            QVERIFY(other->tryLock(0));
        } else {
            dir.write("quinara.lock", leftover == "empty" ? QByteArray() : QByteArray("\x01\xff lixo\n\n\n"));
            if (leftover == "read-only")
                QFile::setPermissions(path, QFile::ReadOwner);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Backdated by a minute: aLockBeingWrittenIsNotTakenOver shows that a fresh empty lock
            // counts as one still being written.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
        RunningCopyLock lock(dir.folder());
        QCOMPARE(int(lock.acquire()), outcome);
        // Only Unusable carries text; every other outcome leaves errorString empty.
        if (outcome == int(RunningCopyLock::Outcome::Unusable))
            QVERIFY(lock.errorString().contains(path));
        else
            QVERIFY(lock.errorString().isEmpty());
    }

    // Locks with a readable owner: the copy that wrote them and the computer it ran on.
    void readableLocksAreJudgedByTheirOwner_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<int>("outcome");
        QTest::newRow("outro computador")
            << "outro computador" << int(RunningCopyLock::Outcome::HeldOnAnotherHost);
        QTest::newRow("renomeado, cópia encerrada")
            << "renomeado, cópia encerrada" << int(RunningCopyLock::Outcome::Acquired);
        QTest::newRow("renomeado, cópia aberta")
            << "renomeado, cópia aberta" << int(RunningCopyLock::Outcome::HeldByRunningCopy);
        QTest::newRow("número reusado por outro programa")
            << "número reusado por outro programa" << int(RunningCopyLock::Outcome::Acquired);
        QTest::newRow("cópia encerrada") << "cópia encerrada" << int(RunningCopyLock::Outcome::Acquired);
    }
    void readableLocksAreJudgedByTheirOwner()
    {
        QFETCH(QString, copy);
        QFETCH(int, outcome);
        TestFolder dir;
        const QString path = dir.filePath("quinara.lock");
        dir.write("quinara.lock", lockLeftBy(copy));

        RunningCopyLock lock(dir.folder());
        QCOMPARE(int(lock.acquire()), outcome);
        if (outcome == int(RunningCopyLock::Outcome::HeldOnAnotherHost))
            QCOMPARE(lock.ownerHost(), QStringLiteral("caixa-2"));
        qint64 pid = 0;
        QString host, program;
        // QLockFile parses the file itself, which also shows that lockNaming's layout is one it
        // reads.
        QVERIFY(QLockFile(path).getLockInfo(&pid, &host, &program));
        // The file names this process on this host exactly when the outcome is Acquired; otherwise
        // the leftover stays as it was.
        QCOMPARE(pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName(),
                 outcome == int(RunningCopyLock::Outcome::Acquired));
    }

    // A folder that cannot be written: no lock can be made there, and none removed.
    void aReadOnlyFolderIsSaid_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("said");
        // No lock, and the folder cannot be written.
        QTest::newRow("sem trava") << "" << int(RunningCopyLock::Outcome::Unusable) << "não pode ser gravada";
        // A dead copy's lock that the child cannot delete.
        QTest::newRow("trava de cópia encerrada")
            << "cópia encerrada" << int(RunningCopyLock::Outcome::Unusable) << "não pôde ser apagada";
        // Another computer's lock is reported as such. The empty text to find matches any error
        // text.
        QTest::newRow("trava de outro computador")
            << "outro computador" << int(RunningCopyLock::Outcome::HeldOnAnotherHost) << "";
    }
    void aReadOnlyFolderIsSaid()
    {
        QFETCH(QString, copy);
        QFETCH(int, outcome);
        QFETCH(QString, said);
        TestFolder dir;
        if (!copy.isEmpty())
            dir.write("quinara.lock", lockLeftBy(copy));
        // No write permission for anyone on the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
        QProcess child;
        // The superuser ignores permissions, so the child must drop to an ordinary user first.
        runAsOrdinaryUser(child);
        // Same binary; main() spots --child-lock before the test runner starts.
        child.start(QCoreApplication::applicationFilePath(), {"--child-lock", dir.path()});
        QVERIFY(child.waitForFinished(10000));
        // Write permission is restored right after the child ends, before any check that could
        // return early, so the folder can still be cleaned up.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(child.exitCode(), 0);
        const QStringList told = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
        // value() yields an empty string for missing lines, so short output fails the comparison
        // instead of indexing out of range.
        QCOMPARE(told.value(0).toInt(), outcome);
        QVERIFY2(told.value(1).contains(said), qPrintable(told.value(1)));
        // In every case the folder's lock file is left exactly as it was.
        QCOMPARE(dir.read("quinara.lock"), lockLeftBy(copy));
    }

    // What the operator sees of a lock the start could not simply take, and what follows.
    void theOperatorDecidesAboutAnotherComputersLock_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("shown"); // a part of the one text shown; empty: nothing shown

        QTest::newRow("outro computador, assumir")
            << "outro computador" << int(MessageBox::Answer::Yes) << true << "\"caixa-2\"";
        QTest::newRow("outro computador, não assumir")
            << "outro computador" << int(MessageBox::Answer::No) << false << "\"caixa-2\"";
        // A folder as lock: the path is shown and no question is asked.
        QTest::newRow("trava que é uma pasta") << "pasta" << -1 << false << "quinara.lock";
        // A live copy on this computer: start-up ends without a word.
        QTest::newRow("cópia aberta neste computador") << "renomeado, cópia aberta" << -1 << false << "";
    }
    void theOperatorDecidesAboutAnotherComputersLock()
    {
        QFETCH(QString, copy);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(QString, shown);
        TestFolder dir;
        if (copy == QStringLiteral("pasta"))
            QVERIFY(QDir(dir.path()).mkdir("quinara.lock"));
        else
            dir.write("quinara.lock", lockLeftBy(copy));
        const QByteArray before = dir.read("quinara.lock");
        // Restarted here because this class has no init().
        MessageBox::startRecording();
        if (answer >= 0)
            MessageBox::setNextAnswer(MessageBox::Answer(answer));

        RunningCopyLock lock(dir.folder());
        // settleRunningCopyLock takes acquire()'s outcome and returns whether start-up goes on.
        QCOMPARE(settleRunningCopyLock(lock, lock.acquire()), goesOn);
        const QList<MessageBox::Shown> texts = MessageBox::takeShown();
        QCOMPARE(texts.size(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QVERIFY2(texts[0].text.contains(shown), qPrintable(texts[0].text));
        // Every queued answer was used, so a question was asked exactly when one was expected.
        QCOMPARE(MessageBox::unansweredQuestions(), 0);
        // The lock is rewritten exactly when start-up goes on; when it is refused, the file's
        // contents stay identical.
        QCOMPARE(dir.read("quinara.lock") == before, !goesOn);
    }

    void aLockBeingWrittenIsNotTakenOver()
    {
        TestFolder dir;
        dir.write("quinara.lock", QByteArray()); // just created by a copy that is starting
        RunningCopyLock lock(dir.folder());
        // Empty and fresh, unlike the backdated leftovers, so it counts as held.
        QCOMPARE(lock.acquire(), RunningCopyLock::Outcome::HeldByRunningCopy);
    }

    void secondCopyEndsSilently()
    {
        TestFolder dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QUINARA_HOME points the program at the test folder, and the offscreen platform lets it
        // run without a display.
        environment.insert("QUINARA_HOME", dir.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");

        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(QUINARA_PROGRAM, {});
        QVERIFY(first.waitForStarted());
        // The first copy is up once its start-up has prepared the tables.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("RodaSorte.cds")), 20000);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(QUINARA_PROGRAM, {});
        // The second copy must end on its own within 10 s, normally, with code 0 and no output.
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        QCOMPARE(second.readAllStandardError(), QByteArray());
        // The first copy keeps running after the second one ends.
        QCOMPARE(first.state(), QProcess::Running);

        // Killing the process leaves its lock file behind.
        first.kill();
        first.waitForFinished();

        // The lock of a copy that died does not keep the next start out.
        QProcess third;
        third.setProcessEnvironment(environment);
        third.start(QUINARA_PROGRAM, {});
        QVERIFY(third.waitForStarted());
        // Still running after 3 s means the third copy got past the lock.
        QVERIFY(!third.waitForFinished(3000));
        third.kill();
        third.waitForFinished();
    }
};

int main(int argc, char **argv)
{
    // Child mode needs exactly two arguments. It runs under a QCoreApplication and skips the test
    // runner.
    if (argc == 3 && qstrcmp(argv[1], "--child-lock") == 0) {
        QCoreApplication app(argc, argv);
        return runChildLock(QString::fromLocal8Bit(argv[2]));
    }
    // Otherwise the tests run under a QApplication, and the command line goes on to QTest.
    QApplication app(argc, argv);
    TestRunningCopy test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_runningcopy.moc"
