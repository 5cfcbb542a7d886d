#include "TestFolder.h"

#include <QProcess>
#include <QtTest>

// The real program, started twice on one working folder.
class TestRunningCopy : public QObject
{
    Q_OBJECT

private slots:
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
