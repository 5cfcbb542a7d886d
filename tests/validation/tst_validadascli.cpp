/*
 * Runs the quinara-cli program's validadas command as a child process, with QUINARA_HOME set to a
 * temporary folder. It checks the exit status, the lines on standard output and the error text.
 * Each output line has the form numero;lote;lan, with empty fields for missing values, in card
 * order. The tests also check that listing never changes or creates register files, whether the
 * register is open in this process, closed, missing or damaged.
 */
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "carddata/tables/TableFiles.h"

#include <QProcess>

namespace {

// status stays -1 when the tool does not start, does not finish in time, or crashes.
struct CliRun
{
    int status = -1;
    QStringList lines;
    QString err;
};

// quinara-cli validadas over the test's working folder.
CliRun listValidated(const TestFolder &dir, const QStringList &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tool looks for Validadas.cds in this folder instead of the user's.
    environment.insert(QStringLiteral("QUINARA_HOME"), dir.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUINARA_CLI_PATH), QStringList{"validadas"} + extra);
    CliRun run;
    // It waits up to 10 s to start and 60 s to finish. On a timeout the run comes back with status
    // -1 and no lines.
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000))
        return run;
    // A crash maps to -1, so it can never pass as a zero exit.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // SkipEmptyParts drops the empty piece after the final newline, and it also drops any blank
    // lines.
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList registerFiles(const TestFolder &dir)
{
    // The Validadas* pattern also matches companion files beside the register, so an empty list
    // shows nothing was created.
    return QDir(dir.path()).entryList({"Validadas*"}, QDir::Files, QDir::Name);
}

} // namespace

class TestValidadasCli : public QObject
{
    Q_OBJECT

private slots:
    void listsTheRegisterWhileTheProgramWritesIt()
    {
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QVERIFY(reg.insert({12, 7, 3}));
        // A range with no lot and no launch lists as "1;;" and "2;;".
        QVERIFY(reg.registerRange(1, 2, {}, {}).ok);
        QVERIFY(reg.insert({1'000'000, 0, 1}));

        CliRun run = listValidated(dir);
        QCOMPARE(run.status, 0);
        // The lines are in card order, not in insertion order.
        QCOMPARE(run.lines, (QStringList{"1;;", "2;;", "12;7;3", "1000000;0;1"}));

        // The program goes on writing while and after the tool reads.
        QVERIFY(reg.insert({5, 1, 1}));
        run = listValidated(dir);
        QCOMPARE(run.lines, (QStringList{"1;;", "2;;", "5;1;1", "12;7;3", "1000000;0;1"}));
        QVERIFY(reg.remove(12));
        // Removing 12 leaves four of the five cards.
        QCOMPARE(listValidated(dir).lines.size(), 4);

        // Reading a closed register leaves the file as it was (SQLite may leave its empty
        // journal companions beside it), and the program opens it as before.
        QVERIFY(reg.close());
        const QByteArray bytes = dir.read("Validadas.cds");
        QCOMPARE(listValidated(dir).lines.size(), 4);
        // The file is compared byte for byte after the tool read the closed register.
        QCOMPARE(dir.read("Validadas.cds"), bytes);
        QVERIFY(reg.open());
        QCOMPARE(reg.count(), 4);
        QVERIFY(reg.insert({6, 1, 1}));
        QCOMPARE(listValidated(dir).lines.size(), 5);
    }

    void anEmptyRegisterListsNothing()
    {
        TestFolder dir;
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        const CliRun run = listValidated(dir);
        QCOMPARE(run.status, 0);
        QVERIFY(run.lines.isEmpty());
    }

    void aMissingRegisterIsAnErrorAndIsNotCreated()
    {
        TestFolder dir;
        const CliRun run = listValidated(dir);
        QVERIFY(run.status != 0);
        QVERIFY2(run.err.contains("Validadas.cds") && run.err.contains("não foi encontrado"),
                 qPrintable(run.err));
        QVERIFY(registerFiles(dir).isEmpty());
    }

    void aDamagedRegisterIsAnErrorAndIsLeftAlone()
    {
        TestFolder dir;
        {
            // Written through LocalTable with a plain table, so two rows for card 4 can exist.
            // ValidationRegister would refuse the second one.
            LocalTable table(dir.folder(), "Validadas.cds");
            table.defineFields(TableFiles::validations().fields);
            QVERIFY(table.create());
            QVERIFY(table.appendRecord({4, 1, 1}));
            QVERIFY(table.appendRecord({4, 2, 2}));
            QVERIFY(table.close());
        }
        const QByteArray bytes = dir.read("Validadas.cds");
        const CliRun run = listValidated(dir);
        QVERIFY(run.status != 0);
        QVERIFY2(run.err.contains("danificado") && run.err.contains("a cartela 4 aparece mais de uma vez"),
                 qPrintable(run.err));
        QVERIFY(run.lines.isEmpty()); // not even the rows read before the damage
        QCOMPARE(dir.read("Validadas.cds"), bytes);

        // A text header alone, which is not a table at all.
        dir.write("Validadas.cds", "Numero;Lote;Lan\r\n");
        QVERIFY(listValidated(dir).status != 0);
        QCOMPARE(dir.read("Validadas.cds"), QByteArray("Numero;Lote;Lan\r\n"));
    }

    void extraArgumentsAreAUsageError()
    {
        TestFolder dir;
        // An extra argument gives exit status 2, distinct from the other failures.
        QCOMPARE(listValidated(dir, {"tudo"}).status, 2);
    }
};

QTEST_GUILESS_MAIN(TestValidadasCli)
#include "tst_validadascli.moc"
