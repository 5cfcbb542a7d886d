/*
 * Checks that a draw's files on disk let an interrupted draw be found and resumed, that damaged
 * files are refused and left byte for byte as they were, and that a file that cannot be written is
 * named. DrawOnDisk puts a WorkingFolder, a background table writer, the winners table and a
 * DrawState into one DrawFiles, which writes what the draw does. The kill tests start this same
 * executable again as a child, through the switches in main. The child plays a script and dies by
 * SIGKILL, either at a chosen change or while it reports balls. The parent then opens the folder
 * afresh and checks what survived. init sets a test clock, so the times in the ball order can be
 * predicted.
 */
#include "TestFolder.h"
#include "carddata/CardBank.h"
#include "carddata/tables/TableFiles.h"
#include "draw/DrawFiles.h"
#include "platform/Clock.h"
#include "platform/Random.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

// The draw's files in one folder, as the program keeps them.
struct DrawOnDisk
{
    // Members are built in the order they are declared, so the folder exists before the writer and
    // tables that take it, and draw exists before files, which holds on to it.
    WorkingFolder folder;
    BackgroundTableWriter workingTables{folder};
    LocalTable winners{folder, TableFiles::winners().fileName, LocalTable::WriteMode::EachPost};
    DrawState draw;
    DrawFiles files{folder, draw, workingTables, winners};
    RegisterIndex cards;
    CardBank bank;

    // One card, number 1 with empty fields, is registered so that start has a card to play with;
    // the bank stays empty.
    explicit DrawOnDisk(const QString &path) : folder(path) { cards.add({1, {}, {}}); }
    void start(DrawMode mode) { draw.start(mode, cards.inNumberOrder(), bank); }
};

// Returns each row of the ball order as time and ball, such as "20:59:58 05". If the table cannot
// be opened, it returns the single row "(sem arquivo)", so a missing file fails a compare with a
// value of its own.
QStringList ballOrderRows(const TestFolder &dir)
{
    LocalTable order(dir.folder(), TableFiles::ballOrder().fileName);
    // The table gets the ball order's layout before it is opened, so that the fields can be read
    // by name.
    describe(order, TableFiles::ballOrder());
    QStringList rows;
    if (!order.open(LocalTable::Access::ReadOnly))
        return {"(sem arquivo)"};
    for (order.first(); !order.eof(); order.next())
        rows << order.field("Hora").toString() + " " + order.field("Dezena").toString();
    return rows;
}

// Child process of the kill test: an electronic draw that reports each ball once it counts.
int runChildDraw(const QString &folderPath)
{
    // A fixed seed makes chooseUndrawnBall give the same sequence on every run of the child.
    Random::useSeedForTests(75);
    DrawOnDisk disk(folderPath);
    disk.draw.confirmDrawType(CardKind::TwentyFive, 0);
    disk.start(DrawMode::Electronic);
    disk.draw.setPrizeType(PrizeType::Line);
    // chooseUndrawnBall gives 0 once no ball is left, and that ends the loop.
    for (int ball; (ball = disk.draw.chooseUndrawnBall()) != 0;) {
        disk.draw.enterBall(ball);
        // A ball is printed only after enterBall has taken it, so each ball the parent reads has
        // already been handed to the draw. The parent requires these balls as the first steps of
        // the recovered record.
        std::printf("%d\n", ball);
        std::fflush(stdout);
        QThread::msleep(20); // a draw goes at a person's pace; the kill lands at any moment
    }
    return 0;
}

// Gives -1 when the winners table cannot be opened, which keeps a missing table apart from an
// empty one.
int winnerRows(const TestFolder &dir)
{
    LocalTable winners(dir.folder(), TableFiles::winners().fileName);
    return winners.open(LocalTable::Access::ReadOnly) ? winners.recordCount() : -1;
}

// What the child of a kill test plays before it dies.
const char *const kNewDrawAfterAWin = "nova";
// These script names travel to the child as a command-line argument and are compared there.
const char *const kManualBalls = "pedras";

// Child process of the kill tests at an exact point: it plays the script and stops dead (SIGKILL,
// nothing closed) once the files have made the given change for the nth time.
int runChildKilledAt(const QString &folderPath, const QString &script, DrawFiles::Change killAt, int nth)
{
    // With the clock at 21:30:00 and one second added before each toggle, the balls 5, 9 and 33
    // get 21:30:01, :02 and :03, as the expected rows show.
    Clock::useTestClock(QDateTime(QDate(2026, 12, 15), QTime(21, 30)));
    DrawOnDisk disk(folderPath);
    // The connection is made only where the script calls this lambda, so changes written earlier
    // in the script are not counted.
    const auto killOnChange = [&] {
        QObject::connect(&disk.files, &DrawFiles::changeWritten, [killAt, nth](DrawFiles::Change change) {
            // The count lives as long as the child process, and each child plays its script once,
            // so it starts from zero.
            static int seen = 0;
            // SIGKILL cannot be caught, so nothing is closed or flushed: the files stay exactly as
            // the nth change left them.
            if (change == killAt && ++seen == nth)
                std::raise(SIGKILL);
        });
    };
    if (script == QLatin1String(kNewDrawAfterAWin)) {
        // A draw that ended with a winner, whose row stays in ganhadoras.cds until the next start.
        disk.start(DrawMode::Electronic);
        disk.draw.enterBall(10);
        // The winner row goes straight into the table, as a won draw would leave it. The next
        // start must empty it.
        disk.winners.appendRecord({123, "6", "Linha 1", 1, 10, 0, "", ""});
        disk.draw.end();
        // The kill is armed only after end, so it counts only the changes made by the following
        // start.
        killOnChange();
        disk.start(DrawMode::Manual);
    } else {
        disk.start(DrawMode::Manual);
        killOnChange();
        // 9 comes twice: the fourth toggle takes it back, which makes a fourth step in the record.
        for (int ball : {5, 9, 33, 9}) {
            Clock::advanceTestClock(1000);
            disk.draw.toggleBall(ball);
        }
    }
    return 0; // the kill never came: the parent sees a normal exit
}

// Runs the child with the folder, the script, the change as an integer and n. After 60 seconds it
// kills the child, so a hung child cannot stall the test. A child killed by SIGKILL reports
// CrashExit.
QProcess::ExitStatus runKilledChild(const TestFolder &dir, const char *script, DrawFiles::Change killAt,
                                    int nth)
{
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(),
        {"--child-killed-at", dir.path(), script, QString::number(int(killAt)), QString::number(nth)});
    if (!child.waitForFinished(60000))
        child.kill();
    return child.exitStatus();
}

} // namespace

class TestDrawFiles : public QObject
{
    Q_OBJECT

private slots:
    // The clock starts two seconds before 21:00, so the ball order's rows get known times.
    void init() { Clock::useTestClock(QDateTime(QDate(2026, 12, 15), QTime(20, 59, 58))); }
    void cleanup() { Clock::useRealTime(); }

    void aManualDrawKeepsEveryStepUntilItEnds()
    {
        TestFolder dir;
        DrawOnDisk disk(dir.path());
        // A leftover file from an earlier draw; the end of this draw must remove it.
        dir.write("sorteadas.cds", "tabela de pontos do sorteio anterior");
        disk.draw.confirmDrawType(CardKind::Fifteen, 12);
        disk.start(DrawMode::Manual);
        for (int ball : {5, 9, 33}) {
            disk.draw.toggleBall(ball);
            Clock::advanceTestClock(1000);
        }
        // The second toggle of 33 takes it back. The ball order then loses 33, but the record
        // keeps both steps.
        disk.draw.toggleBall(33);

        QCOMPARE(ballOrderRows(dir), (QStringList{"20:59:58 05", "20:59:59 09"}));
        const DrawFiles::InterruptedDraw found = disk.files.findInterruptedDraw();
        QVERIFY(found.found);
        QVERIFY2(found.record, qPrintable(found.problem));
        QCOMPARE(found.record->mode, DrawMode::Manual);
        QCOMPARE(found.record->kind, CardKind::Fifteen);
        QCOMPARE(found.record->kitSize, 12);
        QCOMPARE(found.record->steps, (QList<DrawStep>{{5, false}, {9, false}, {33, false}, {33, true}}));

        disk.draw.end();
        QVERIFY(!disk.files.findInterruptedDraw().found);
        // The background writer must finish without an error before the files on disk are checked.
        QVERIFY(disk.workingTables.waitUntilWritten().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("sorteadas.cds")));
        QVERIFY(!QFile::exists(disk.files.journalPath()));
        // Ending removes the record and the journal, but the ball order is kept for the next draw
        // to empty.
        QCOMPARE(ballOrderRows(dir).size(), 2); // the order of the ended draw stays until the next one
    }

    void aNewDrawEmptiesTheWinnersAndAResumedOneKeepsThem()
    {
        TestFolder dir;
        DrawRecord record;
        {
            DrawOnDisk disk(dir.path());
            disk.start(DrawMode::Electronic);
            disk.draw.enterBall(10);
            disk.draw.setPrizeType(PrizeType::LineOrColumn);
            QVERIFY(disk.winners.appendRecord({123, "6", "Linha", 1, 10, 0, "", ""}));
            // The record is copied out while the first DrawOnDisk still exists, and the second
            // block then resumes from it.
            record = *disk.files.findInterruptedDraw().record;
        }
        QCOMPARE(record.prize, PrizeType::LineOrColumn);
        {
            DrawOnDisk disk(dir.path());
            disk.draw.resume(record, disk.cards.inNumberOrder(), disk.bank);
            QCOMPARE(disk.winners.recordCount(), 1);
            // The resumed draw goes on from the record it was given: the new step follows the old
            // one.
            disk.draw.enterBall(11); // the resumed draw goes on writing where it stopped
            QCOMPARE(disk.files.findInterruptedDraw().record->steps,
                     (QList<DrawStep>{{10, false}, {11, false}}));
            disk.draw.end();
            disk.start(DrawMode::Electronic);
            QCOMPARE(disk.winners.recordCount(), 0);
        }
    }

    void aDamagedRecordIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QString>("reason");
        // Raw bytes that are not a table; rows are left empty so the test writes the bytes as they
        // stand.
        QTest::newRow("garbage") << QByteArray(5000, '\x5A') << QList<QVariantList>() << "não é uma tabela";
        QTest::newRow("ball twice") << QByteArray()
                                    << QList<QVariantList>{{1, "modo", 1},
                                                           {2, "cartela", 25},
                                                           {3, "pedra", 7},
                                                           {4, "pedra", 7}}
                                    << "de novo a pedra 7";
        QTest::newRow("no mode") << QByteArray() << QList<QVariantList>{{1, "cartela", 25}, {2, "pedra", 7}}
                                 << "modo";
        QTest::newRow("unknown kind")
            << QByteArray() << QList<QVariantList>{{1, "modo", 1}, {2, "cartela", 24}}
            << "'cartela' com o valor 24";
        QTest::newRow("ball 76") << QByteArray()
                                 << QList<QVariantList>{{1, "modo", 2}, {2, "cartela", 5}, {3, "pedra", 76}}
                                 << "'pedra' com o valor 76";
    }
    // With no rows, the file is written raw. Otherwise a real table is made from the given rows,
    // so that what gets refused is the content and not the format.
    void aDamagedRecordIsRefusedAndKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QString, reason);
        TestFolder dir;
        const QString fileName = TableFiles::drawInProgress().fileName;
        if (rows.isEmpty()) {
            dir.write(fileName, bytes);
        } else {
            LocalTable table(dir.folder(), fileName);
            describe(table, TableFiles::drawInProgress());
            QVERIFY(table.create());
            for (const QVariantList &row : rows)
                QVERIFY(table.appendRecord(row));
            QVERIFY(table.close());
        }
        // The bytes are taken before the search, so the check can prove that a refused record is
        // kept as it was.
        const QByteArray before = dir.read(fileName);
        DrawOnDisk disk(dir.path());
        const DrawFiles::InterruptedDraw found = disk.files.findInterruptedDraw();
        QVERIFY(found.found);
        QVERIFY(!found.record);
        QVERIFY2(found.problem.contains(reason), qPrintable(found.problem));
        QVERIFY(found.problem.contains(fileName));
        QCOMPARE(dir.read(fileName), before);
    }

    void aDamagedBallOrderRefusesTheResumeOfAManualDraw()
    {
        TestFolder dir;
        {
            // The block closes this DrawOnDisk before the ball order is overwritten.
            DrawOnDisk disk(dir.path());
            disk.start(DrawMode::Manual);
            disk.draw.toggleBall(8);
        }
        dir.write("ordem.cds", "isto não é uma tabela");
        DrawOnDisk disk(dir.path());
        const DrawFiles::InterruptedDraw found = disk.files.findInterruptedDraw();
        // The record itself is intact, but a manual draw is refused when its ball order cannot be
        // read.
        QVERIFY(found.found && !found.record);
        QVERIFY2(found.problem.contains("ordem.cds"), qPrintable(found.problem));
        QCOMPARE(dir.read("ordem.cds"), QByteArray("isto não é uma tabela"));
    }

    void aKilledDrawResumesWithEveryBall()
    {
        TestFolder dir;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child-draw", dir.path()});
        QVERIFY(child.waitForStarted());
        QList<int> reported;
        // Reading stops after 30 balls, or when 10 seconds pass with no output, so a stalled child
        // ends the loop.
        while (reported.size() < 30 && child.waitForReadyRead(10000)) {
            while (child.canReadLine())
                reported << child.readLine().trimmed().toInt();
        }
        QVERIFY(reported.size() >= 30);
        child.kill(); // SIGKILL: nothing is closed
        child.waitForFinished();

        DrawOnDisk disk(dir.path());
        const DrawFiles::InterruptedDraw found = disk.files.findInterruptedDraw();
        QVERIFY2(found.record, qPrintable(found.problem));
        QCOMPARE(found.record->mode, DrawMode::Electronic);
        QCOMPARE(found.record->prize, PrizeType::Line);
        // The record may hold more steps than were read, because the child can enter a ball it has
        // not yet printed.
        QVERIFY(found.record->steps.size() >= reported.size());
        for (int i = 0; i < reported.size(); ++i)
            QCOMPARE(found.record->steps[i], (DrawStep{reported[i], false}));
        disk.draw.resume(*found.record, disk.cards.inNumberOrder(), disk.bank);
        QCOMPARE(disk.draw.drawnCount(), found.record->steps.size());
        // Entering a ball after the resume checks that the record goes on growing in the same
        // file.
        const int next = disk.draw.chooseUndrawnBall();
        QVERIFY(disk.draw.enterBall(next));
        QCOMPARE(disk.files.findInterruptedDraw().record->steps.last(), (DrawStep{next, false}));
    }

    // Killed at every point of a new draw's start, the program never resumes that draw beside
    // the previous draw's winners, which would count their cards as already recorded.
    void aKilledStartNeverBringsBackThePreviousWinners_data()
    {
        // One row for each change a new start writes. Wherever the record has become resumable,
        // the old winners are already gone.
        QTest::addColumn<int>("killAt");
        QTest::addColumn<int>("winnersLeft");
        QTest::addColumn<bool>("resumable");
        QTest::newRow("record emptied") << int(DrawFiles::Change::RecordEmptied) << 1 << false;
        QTest::newRow("winners emptied") << int(DrawFiles::Change::WinnersEmptied) << 0 << false;
        QTest::newRow("ball order emptied") << int(DrawFiles::Change::BallOrderEmptied) << 0 << false;
        QTest::newRow("draw recorded") << int(DrawFiles::Change::DrawRecorded) << 0 << true;
    }
    void aKilledStartNeverBringsBackThePreviousWinners()
    {
        QFETCH(int, killAt);
        QFETCH(int, winnersLeft);
        QFETCH(bool, resumable);
        TestFolder dir;
        QCOMPARE(runKilledChild(dir, kNewDrawAfterAWin, DrawFiles::Change(killAt), 1), QProcess::CrashExit);
        QCOMPARE(winnerRows(dir), winnersLeft);

        DrawOnDisk disk(dir.path());
        const DrawFiles::InterruptedDraw found = disk.files.findInterruptedDraw();
        // A record emptied by a kill must read as no draw, not as damage.
        QVERIFY2(found.problem.isEmpty(), qPrintable(found.problem)); // an empty record is no damage
        QCOMPARE(found.found, resumable);
        if (!resumable)
            return;
        QVERIFY(found.record);
        QCOMPARE(found.record->mode, DrawMode::Manual);
        QVERIFY(found.record->steps.isEmpty());
        disk.draw.resume(*found.record, disk.cards.inNumberOrder(), disk.bank);
        QCOMPARE(disk.winners.recordCount(), 0);
    }

    // The record is written before the ball order: killed between the two, the resumed draw
    // gives the order what the record holds, and the order's times stay in their sequence.
    void aKilledBallIsMendedInTheBallOrder_data()
    {
        // Each row holds the step after which the kill came, the rows left on disk and the rows
        // the resume must leave.
        QTest::addColumn<int>("killedAfterStep");
        QTest::addColumn<QStringList>("rowsLeft");
        QTest::addColumn<QStringList>("rowsResumed");
        QTest::newRow("ball recorded, its row missing")
            << 3 << QStringList{"21:30:01 05", "21:30:02 09"}
            << QStringList{"21:30:01 05", "21:30:02 09", "21:30:02 33"};
        QTest::newRow("take-back recorded, its row still there")
            << 4 << QStringList{"21:30:01 05", "21:30:02 09", "21:30:03 33"}
            << QStringList{"21:30:01 05", "21:30:03 33"};
    }
    void aKilledBallIsMendedInTheBallOrder()
    {
        QFETCH(int, killedAfterStep);
        QFETCH(QStringList, rowsLeft);
        QFETCH(QStringList, rowsResumed);
        TestFolder dir;
        QCOMPARE(runKilledChild(dir, kManualBalls, DrawFiles::Change::StepRecorded, killedAfterStep),
                 QProcess::CrashExit);
        QCOMPARE(ballOrderRows(dir), rowsLeft);

        // The second run finds the order already mended: it must change nothing and report no
        // failure.
        for (int run = 1; run <= 2; ++run) { // mended once, and then left alone
            DrawOnDisk disk(dir.path());
            QSignalSpy failed(&disk.files, &DrawFiles::writeFailed);
            const DrawFiles::InterruptedDraw found = disk.files.findInterruptedDraw();
            QVERIFY2(found.record, qPrintable(found.problem));
            QCOMPARE(found.record->steps.size(), killedAfterStep);
            disk.draw.resume(*found.record, disk.cards.inNumberOrder(), disk.bank);
            QCOMPARE(ballOrderRows(dir), rowsResumed);
            QCOMPARE(failed.size(), 0);
        }
    }

    void aFileThatCannotBeWrittenIsNamed_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        QTest::newRow("record") << TableFiles::drawInProgress().fileName
                                << "O registro do sorteio não pôde ser gravado: ";
        QTest::newRow("winners") << TableFiles::winners().fileName
                                 << "A tabela das cartelas ganhadoras não pôde ser gravada: ";
        QTest::newRow("ball order") << TableFiles::ballOrder().fileName
                                    << "A ordem das pedras não pôde ser gravada: ";
    }
    void aFileThatCannotBeWrittenIsNamed()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        TestFolder dir;
        // A folder with the table's name cannot be opened as a file, so writing that one table
        // fails.
        QVERIFY(QDir(dir.path()).mkdir(fileName)); // a folder where the table file should be
        DrawOnDisk disk(dir.path());
        QSignalSpy failed(&disk.files, &DrawFiles::writeFailed);
        disk.start(DrawMode::Manual);
        // Only the blocked file fails, so exactly one message is sent. It names that file and says
        // the draw continues.
        QCOMPARE(failed.size(), 1);
        const QString shown = failed.first().first().toString();
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QVERIFY(shown.endsWith(
            "O sorteio continua, mas pode não ser recuperado se o programa for interrompido."));
    }
};

// The two child modes are picked out by the number of arguments and the switch before any test
// runs. Any other command line runs the tests.
int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child-draw") == 0) {
        QCoreApplication app(argc, argv);
        return runChildDraw(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 6 && qstrcmp(argv[1], "--child-killed-at") == 0) {
        // Each child builds its own QCoreApplication before making the draw's objects, then
        // returns the script's result as its exit code.
        QCoreApplication app(argc, argv);
        return runChildKilledAt(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                DrawFiles::Change(QByteArray(argv[4]).toInt()), QByteArray(argv[5]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestDrawFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawfiles.moc"
