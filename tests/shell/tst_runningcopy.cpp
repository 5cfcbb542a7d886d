#include "TestFolder.h"
#include "shell/RunningCopyLock.h"

#include <QLockFile>

#include <optional>

#include <QProcess>
#include <QtTest>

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
        if (leftover == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("quinara.lock"));
        } else if (leftover == "held") {
            other.emplace(path);
            QVERIFY(other->tryLock(0));
        } else {
            dir.write("quinara.lock", leftover == "empty" ? QByteArray() : QByteArray("\x01\xff lixo\n\n\n"));
            if (leftover == "read-only")
                QFile::setPermissions(path, QFile::ReadOwner);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
        RunningCopyLock lock(dir.folder());
        QCOMPARE(int(lock.acquire()), outcome);
        if (outcome == int(RunningCopyLock::Outcome::Unusable))
            QVERIFY(lock.errorString().contains(path));
        else
            QVERIFY(lock.errorString().isEmpty());
    }

    void aLockBeingWrittenIsNotTakenOver()
    {
        TestFolder dir;
        dir.write("quinara.lock", QByteArray()); // just created by a copy that is starting
        RunningCopyLock lock(dir.folder());
        QCOMPARE(lock.acquire(), RunningCopyLock::Outcome::HeldByRunningCopy);
    }

    void secondCopyEndsSilently()
    {
        TestFolder dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        QCOMPARE(second.readAllStandardError(), QByteArray());
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        first.waitForFinished();

        // The lock of a copy that died does not keep the next start out.
        QProcess third;
        third.setProcessEnvironment(environment);
        third.start(QUINARA_PROGRAM, {});
        QVERIFY(third.waitForStarted());
        QVERIFY(!third.waitForFinished(3000));
        third.kill();
        third.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestRunningCopy)
#include "tst_runningcopy.moc"
