/*
 * Tests the event log's hash chain. It checks how a check locates tampering, how a damaged log
 * file is kept while a new segment names the break, what happens when the folder cannot be
 * written, and whether a process killed mid-append leaves a whole chain. Helpers write a log of
 * marked entries and then alter it, either below SQLite by changing a byte of the raw file or
 * through SQL. AuditChain then checks either that one file or the ordered segments. The same
 * executable also serves as the child process for the kill test: main looks for --child-appender
 * before starting the test runner.
 */
#include "TestFolder.h"
#include "audit/AuditChain.h"
#include "audit/AuditKinds.h"
#include "audit/AuditLogFile.h"
#include "audit/EventLog.h"
#include "platform/Sqlite.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

// The first segment's file; kSecond is where the log goes on when the first cannot be continued.
const QString kFirst = QStringLiteral("Auditoria.cds");
const QString kSecond = QStringLiteral("Auditoria-2.cds");
// The number of entries writeLog writes by default; an untouched chain must check with exactly
// this count.
constexpr int kEntries = 6;

// A log of a few entries, each with a mark that can be found among the file's bytes.
void writeLog(const TestFolder &dir, int entries = kEntries)
{
    // A fresh folder must open with no notice. Each entry's mark reads "marca-N-fim", so
    // flipByteOfEntry can find entry N's bytes in the file.
    EventLog log(dir.folder());
    const QList<Notice> notices = log.open();
    QVERIFY2(notices.isEmpty(), qPrintable(notices.value(0).text));
    for (int n = 1; n <= entries; ++n)
        QVERIFY2(log.append("teste", {{QStringLiteral("marca"), QStringLiteral("marca-%1-fim").arg(n)}}),
                 qPrintable(log.errorString()));
}

// Opens the first file read-write and runs the SQL, which may hold several statements, as the swap
// needs.
void runSql(const TestFolder &dir, const QString &sql)
{
    SqliteDatabase db;
    QVERIFY(db.open(dir.filePath(kFirst), SqliteDatabase::Mode::ReadWrite));
    QVERIFY2(db.exec(sql), qPrintable(db.errorString()));
}

// One byte of an entry's details changed in the file itself, below SQLite.
void flipByteOfEntry(const TestFolder &dir, int entry)
{
    // Reads the whole file and turns the first byte of the entry's mark from 'm' into 'n'. The row
    // still reads as SQLite data, but its details no longer match its hash.
    QByteArray bytes = dir.read(kFirst);
    const qsizetype at = bytes.indexOf(QStringLiteral("marca-%1-fim").arg(entry).toLatin1());
    QVERIFY(at >= 0);
    bytes[at] = 'n';
    dir.write(kFirst, bytes);
}

// The ways the chain is altered; each data row pairs one of them with the entry the check must
// name and the word its problem must contain.
enum class Tamper
{
    None,
    ByteInFile,
    TimeEdited,
    Deleted,
    Swapped,
    RewrittenWithNewHash
};

void tamper(const TestFolder &dir, Tamper how)
{
    switch (how) {
    case Tamper::None:
        return;
    case Tamper::ByteInFile:
        flipByteOfEntry(dir, 3);
        return;
    case Tamper::TimeEdited:
        // Only the time of entry 3 changes, and the check reports that entry as altered.
        runSql(dir, QStringLiteral("UPDATE Auditoria SET Hora='2020-01-01T00:00:00.000Z' WHERE Seq=3"));
        return;
    case Tamper::Deleted:
        // With entry 3 gone, the check finds entry 4 after 2 and reports 3 as missing.
        runSql(dir, QStringLiteral("DELETE FROM Auditoria WHERE Seq=3"));
        return;
    case Tamper::Swapped:
        // Entry 3 is first moved to Seq -3 so that entries 3 and 4 can trade numbers; the chain
        // then does not go on at 3.
        runSql(dir, QStringLiteral(
                        "UPDATE Auditoria SET Seq=-3 WHERE Seq=3; UPDATE Auditoria SET Seq=3 WHERE Seq=4;"
                        "UPDATE Auditoria SET Seq=4 WHERE Seq=-3"));
        return;
    case Tamper::RewrittenWithNewHash: {
        // Whoever rewrites an entry and its own hash still leaves the next entry pointing at the old one.
        SqliteDatabase db;
        QVERIFY(db.open(dir.filePath(kFirst), SqliteDatabase::Mode::ReadWrite));
        SqliteStatement row(db, QStringLiteral("SELECT Hora, Tipo, Anterior FROM Auditoria WHERE Seq=3"));
        QCOMPARE(row.step(), SqliteStatement::Step::Row);
        // The forged entry keeps entry 3's time, kind and previous hash but has new details. Its
        // hash is recomputed with AuditHash::entryHash, so entry 3 checks on its own and the break
        // shows at entry 4.
        AuditEntry forged{3,
                          row.columnText(0).toUtf8(),
                          row.columnText(1).toUtf8(),
                          QByteArrayLiteral("{\"marca\":\"outra\"}"),
                          row.columnText(2).toUtf8(),
                          {}};
        forged.hash = AuditHash::entryHash(forged);
        // The values are pasted into the SQL text itself; the forged details hold no single quote.
        QVERIFY(db.exec(QStringLiteral("UPDATE Auditoria SET Dados='%1', Hash='%2' WHERE Seq=3")
                            .arg(QString::fromUtf8(forged.dados), QString::fromLatin1(forged.hash))));
        return;
    }
    }
}

// The states the first file can be found in at startup; each is paired with the entry the new
// chain must name as the break.
enum class FileState
{
    Edited,
    Empty,
    Cut,
    ForeignDatabase,
    NotADatabase
};

void damage(const TestFolder &dir, FileState state)
{
    switch (state) {
    case FileState::Edited:
        writeLog(dir);
        flipByteOfEntry(dir, 3);
        return;
    case FileState::Empty:
        dir.write(kFirst, {});
        return;
    case FileState::Cut: {
        // Writes 400 entries and keeps the first half of the bytes. The entry where the chain
        // breaks depends on where the cut falls, hence the -1 in the data.
        writeLog(dir, 400);
        const QByteArray whole = dir.read(kFirst);
        dir.write(kFirst, whole.left(whole.size() / 2));
        return;
    }
    case FileState::ForeignDatabase: {
        SqliteDatabase db;
        // A real SQLite file with a table called Auditoria, but with a single column x.
        QVERIFY(db.open(dir.filePath(kFirst), SqliteDatabase::Mode::ReadWriteCreate));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE Auditoria(x); INSERT INTO Auditoria VALUES(1)")));
        return;
    }
    case FileState::NotADatabase:
        // A file that is plain text lines and not a database.
        dir.write(kFirst, "Numero;Lote;Lan\r\n1;2;3\r\n");
        return;
    }
}

// Child process of the kill test: appends entries and reports each once append() has returned.
int runChildAppender(const QString &folderPath)
{
    // Exits with 3 if opening raises any notice and with 4 if an append fails; otherwise it loops
    // until it is killed. Ball numbers cycle through n % 75 + 1. Each number is printed and
    // flushed only after its append returns, so every number the parent reads was appended.
    EventLog log{WorkingFolder(folderPath)};
    if (!log.open().isEmpty())
        return 3;
    for (int n = 1;; ++n) {
        if (!log.append(AuditKinds::kBall, {{QStringLiteral("pedra"), n % 75 + 1}}))
            return 4;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

} // namespace

// Lets the two enums be used as QTest data columns.
Q_DECLARE_METATYPE(Tamper)
Q_DECLARE_METATYPE(FileState)

class TestEventLog : public QObject
{
    Q_OBJECT

private slots:
    void theChainShowsWhereItWasTamperedWith_data()
    {
        QTest::addColumn<Tamper>("how");
        QTest::addColumn<qint64>("brokenAt"); // 0: whole
        QTest::addColumn<QString>("problem");
        QTest::newRow("intacta") << Tamper::None << qint64(0) << QString();
        QTest::newRow("um byte do arquivo") << Tamper::ByteInFile << qint64(3) << "alterado";
        QTest::newRow("hora editada") << Tamper::TimeEdited << qint64(3) << "alterado";
        QTest::newRow("entrada apagada") << Tamper::Deleted << qint64(3) << "falta";
        QTest::newRow("entradas trocadas") << Tamper::Swapped << qint64(3) << "não continua";
        QTest::newRow("entrada refeita com hash novo")
            << Tamper::RewrittenWithNewHash << qint64(4) << "não continua";
    }

    // For a broken chain, the entry count covers only the entries before the break, so a break at
    // 3 leaves 2. The description must name the entry.
    void theChainShowsWhereItWasTamperedWith()
    {
        QFETCH(Tamper, how);
        QFETCH(qint64, brokenAt);
        QFETCH(QString, problem);
        // The log is kept in memory for these cases.
        TestFolder dir(TestFolder::Place::Memory);
        writeLog(dir);
        tamper(dir, how);

        const ChainCheck check = AuditChain::checkFile(dir.filePath(kFirst));
        QVERIFY2(check.problem.contains(problem), qPrintable(check.problem));
        QCOMPARE(check.brokenAt, brokenAt);
        if (brokenAt == 0) {
            QCOMPARE(check.state, ChainCheck::State::Whole);
            QCOMPARE(check.entries, qint64(kEntries));
        } else {
            QCOMPARE(check.state, ChainCheck::State::Broken);
            QCOMPARE(check.entries, brokenAt - 1);
            QVERIFY(check.description(kFirst).contains(QStringLiteral("entrada %1").arg(brokenAt)));
        }
    }

    void aDamagedLogIsKeptAndANewChainNamesTheBreak_data()
    {
        QTest::addColumn<FileState>("state");
        QTest::addColumn<qint64>("brokenAt"); // 0: the file as a whole; -1: wherever the cut fell
        QTest::newRow("editada") << FileState::Edited << qint64(3);
        QTest::newRow("vazia") << FileState::Empty << qint64(0);
        QTest::newRow("cortada") << FileState::Cut << qint64(-1);
        QTest::newRow("outro banco de dados") << FileState::ForeignDatabase << qint64(0);
        QTest::newRow("não é banco de dados") << FileState::NotADatabase << qint64(0);
    }

    // Opening a damaged first file must give exactly one notice under the log's caption naming
    // kSecond, and the next append must go to kSecond.
    void aDamagedLogIsKeptAndANewChainNamesTheBreak()
    {
        QFETCH(FileState, state);
        QFETCH(qint64, brokenAt);
        TestFolder dir;
        damage(dir, state);
        const QByteArray found = dir.read(kFirst);

        EventLog log(dir.folder());
        const QList<Notice> notices = log.open();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().caption, EventLog::kCaption);
        QVERIFY2(notices.first().text.contains(kSecond), qPrintable(notices.first().text));
        QVERIFY(log.append("teste", {}));
        QCOMPARE(log.filePath(), dir.filePath(kSecond));
        log.close();

        // The damaged file is left byte for byte as it was found.
        QCOMPARE(dir.read(kFirst), found);
        // The new segment must check whole with two entries: the break record first, then the
        // appended "teste".
        const QList<SegmentCheck> segments = AuditChain::checkSegments(AuditLogFile::segments(dir.folder()));
        QCOMPARE(segments.size(), 2);
        QVERIFY(!segments[0].chain.whole());
        QVERIFY2(segments[1].whole(), qPrintable(segments[1].chain.problem + segments[1].linkProblem));
        QCOMPARE(segments[1].chain.entries, qint64(2));
        const AuditEntry &first = segments[1].chain.first;
        QCOMPARE(first.tipo, QByteArray(AuditKinds::kChainBreak));
        const QJsonObject named = QJsonDocument::fromJson(first.dados).object();
        QCOMPARE(named.value(QStringLiteral("arquivo")).toString(), kFirst);
        // For the cut file, the entry recorded must be wherever the check of the first segment
        // places the break.
        QCOMPARE(named.value(QStringLiteral("entrada")).toInteger(),
                 brokenAt < 0 ? segments[0].chain.brokenAt : brokenAt);
        QCOMPARE(named.value(QStringLiteral("problema")).toString(), segments[0].chain.problem);

        // The next start finds the new chain whole and goes on in it.
        EventLog again(dir.folder());
        QVERIFY(again.open().isEmpty());
        QCOMPARE(again.filePath(), dir.filePath(kSecond));
    }

    void aBreakRecordedAndThenHiddenStillShows()
    {
        TestFolder dir;
        damage(dir, FileState::Edited);
        // The notices of this open are not examined; the test before covers them.
        EventLog(dir.folder()).open();
        // Repairing the old file afterwards does not make the chain whole: the new segment no longer
        // follows from it.
        runSql(dir, QStringLiteral("DELETE FROM Auditoria WHERE Seq>=2"));
        // Left with only entry 1, the first segment checks whole by itself; only the second
        // segment's link check reveals the change.
        const QList<SegmentCheck> segments = AuditChain::checkSegments(AuditLogFile::segments(dir.folder()));
        QCOMPARE(segments.size(), 2);
        QVERIFY(segments[0].chain.whole());
        QVERIFY2(segments[1].linkProblem.contains(QStringLiteral("alterado")),
                 qPrintable(segments[1].linkProblem));
    }

    void aFolderThatCannotBeWrittenIsSaidAndNothingIsMade()
    {
        TestFolder dir;
        // A folder path that does not exist inside the test folder.
        const WorkingFolder missing(dir.filePath(QStringLiteral("sem-pasta")));
        EventLog log(missing);
        QSignalSpy failures(&log, &EventLog::writeFailed);
        const QList<Notice> notices = log.open();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().text.contains(QStringLiteral("não pode ser gravado")),
                 qPrintable(notices.first().text));
        QVERIFY(!log.append("teste", {}));
        QCOMPARE(failures.count(), 0); // said once, at the start
        // Nothing at all is created inside the test folder: neither the missing folder nor a log
        // file.
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void killedWhileAppendingLeavesAWholeChain()
    {
        TestFolder dir;
        QProcess child;
        // Starts this same test executable again in child mode, with the folder to write to.
        child.start(QCoreApplication::applicationFilePath(), {"--child-appender", dir.path()});
        QVERIFY(child.waitForStarted());
        int reported = 0;
        // Waits up to ten seconds at a time for output and keeps the last number read, until 300
        // appends have been reported or no output comes.
        while (reported < 300 && child.waitForReadyRead(10000)) {
            while (child.canReadLine())
                reported = child.readLine().trimmed().toInt();
        }
        QVERIFY(reported >= 300);
        child.kill(); // SIGKILL: in the middle of some append
        child.waitForFinished();

        // After the kill, the file must check whole and hold at least the reported entries; an
        // append the kill cut short may or may not be in it.
        const ChainCheck check = AuditChain::checkFile(dir.filePath(kFirst));
        QVERIFY2(check.whole(), qPrintable(check.description(kFirst)));
        QVERIFY(check.entries >= reported);
        // A new open of the file after the kill raises no notice, goes on in the same first file,
        // and adds exactly one entry.
        EventLog log(dir.folder());
        QVERIFY(log.open().isEmpty());
        QVERIFY(log.append("teste", {}));
        QCOMPARE(log.filePath(), dir.filePath(kFirst));
        QCOMPARE(AuditChain::checkFile(dir.filePath(kFirst)).entries, check.entries + 1);
    }
};

int main(int argc, char **argv)
{
    // Child mode is checked before the QCoreApplication exists, so the child appends without one.
    if (argc == 3 && qstrcmp(argv[1], "--child-appender") == 0)
        return runChildAppender(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestEventLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventlog.moc"
