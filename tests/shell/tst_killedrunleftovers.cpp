/*
 * Checks that removeKilledRunLeftovers deletes from a working folder only the temporary export
 * files and settings lock that a killed run leaves, and spares anything still in use. A
 * data-driven case writes one file per row, optionally holds it busy, and checks whether it still
 * exists. A second case keeps a real CartgrafFile export open across the call. A third starts the
 * built program on a fresh folder.
 */
#include "TestFolder.h"
#include "exports/cartgraf/CartgrafFile.h"
#include "shell/KilledRunLeftovers.h"

#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Holds a file open and locked, as an export still writing its temporary file does.
class StillWriting
{
public:
    explicit StillWriting(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        // The exclusive flock is taken on a read-only descriptor and held until the destructor
        // closes it, so the file stays busy for the object's lifetime.
        QVERIFY(m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0);
    }
    ~StillWriting() { ::close(m_fd); }

private:
    int m_fd;
};

// The settings lock of a copy that was killed: its process is gone.
QByteArray settingsLockOfAGoneCopy()
{
    // Only the first two lines are fixed; the rest is this machine's host name, machine id and
    // boot id, each ending in a newline.
    return QByteArray("4194305\nquinara\n") + QSysInfo::machineHostName().toUtf8() + '\n' +
           QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

} // namespace

class TestKilledRunLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void onlyWhatAKilledRunLeftGoes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("temporário de CARTGRAF.CSV") << "CARTGRAF.CSV.a1B2c3" << true;
        QTest::newRow("temporário de um arquivo numerado") << "CARTGRAF125.CSV.Zz9yX8" << true;
        QTest::newRow("nome em minúsculas") << "cartgraf7.csv.000000" << true;
        QTest::newRow("o arquivo pronto") << "CARTGRAF1.CSV" << false;
        QTest::newRow("outro arquivo do operador") << "vendas.CSV.a1B2c3" << false;
        QTest::newRow("outro fim") << "CARTGRAF1.CSV.bak" << false;
        QTest::newRow("exportação em andamento") << "CARTGRAF1.CSV.q8W7e6*" << false;
        QTest::newRow("trava da configuração, cópia encerrada") << "quinara.ini.lock" << true;
        QTest::newRow("trava da configuração em uso") << "quinara.ini.lock*" << false;
    }
    void onlyWhatAKilledRunLeftGoes()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        TestFolder dir;
        // A trailing '*' marks the file as in use and is stripped before the path is built:
        // "CARTGRAF1.CSV.q8W7e6*" becomes "CARTGRAF1.CSV.q8W7e6", gets a CSV body, is held by
        // StillWriting, and must survive.
        const bool inUse = name.endsWith(QLatin1Char('*'));
        name.remove(QLatin1Char('*'));
        const QString path = dir.filePath(name);
        std::optional<StillWriting> writer;
        std::optional<QLockFile> settingsWriter;
        // The in-use settings lock is taken through QLockFile itself, so it is a live lock of this
        // process and not hand-written content.
        if (name == QLatin1String("quinara.ini.lock") && inUse) {
            settingsWriter.emplace(path);
            QVERIFY(settingsWriter->tryLock(0));
        } else {
            dir.write(name, name.endsWith(".lock") ? settingsLockOfAGoneCopy() : QByteArray("1;2;3\r\n"));
            if (inUse)
                writer.emplace(path);
        }

        // Both optionals live until the function ends, so any lock is still held during the
        // clearing and the check.
        removeKilledRunLeftovers(dir.folder());
        QCOMPARE(!QFile::exists(path), removed);
    }

    // An export of the command-line tool may be writing beside a window that starts.
    void anExportStillWritingKeepsItsFile()
    {
        TestFolder dir;
        CartgrafFile file(dir.filePath("CARTGRAF1.CSV"));
        QVERIFY(file.open());
        QVERIFY(file.write("1;2;3\r\n", 7));
        removeKilledRunLeftovers(dir.folder());
        // A commit that still succeeds after the clearing shows that the open export's temporary
        // file was left in place.
        QVERIFY2(file.commit(), qPrintable(file.failure()));
        QCOMPARE(dir.read("CARTGRAF1.CSV"), QByteArray("1;2;3\r\n"));
    }

    // The program clears them at its start, once it holds the folder.
    void theProgramClearsThemAtStart()
    {
        TestFolder dir;
        dir.write("CARTGRAF1.CSV.a1B2c3", "1;2;3\r\n");
        dir.write("quinara.ini.lock", settingsLockOfAGoneCopy());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUINARA_HOME", dir.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QUINARA_PROGRAM, {});
        QVERIFY(program.waitForStarted());
        // RodaSorte.cds appearing, polled for up to 20 seconds, is taken as the sign that start-up
        // has got past the clearing.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("RodaSorte.cds")), 20000);
        QVERIFY(!QFile::exists(dir.filePath("CARTGRAF1.CSV.a1B2c3")));
        QVERIFY(!QFile::exists(dir.filePath("quinara.ini.lock")));
        program.kill();
        program.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestKilledRunLeftovers)
#include "tst_killedrunleftovers.moc"
