/*
 * Runs the command-line program's "importar" subcommand as a child process over a temporary home
 * folder. It checks the lines printed, the exit status and what ends up in the validation
 * register. runImport starts the program with QUINARA_HOME pointing at the folder, feeds optional
 * standard input and collects the output lines. registerOf then reads the register back through
 * ValidationRegister. Cases cover CSV and text files, usage and file errors, a station file with
 * and without a password from standard input, and a process killed mid-import and then run again.
 */
#include "TestFolder.h"
#include "ValidationFixture.h"
#include "platform/LocalTable.h"

#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Result of one run; status stays -1 when the program did not start, did not finish in time or did
// not exit normally.
struct CliRun
{
    int status = -1;
    QStringList lines;
    QString err;
};

QProcessEnvironment environmentFor(const TestFolder &dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the program at the test folder, so its register and files are made there and not in
    // the user's home.
    environment.insert(QStringLiteral("QUINARA_HOME"), dir.path());
    return environment;
}

// Standard input holds the input given, then ends.
CliRun runImport(const TestFolder &dir, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.setProcessEnvironment(environmentFor(dir));
    // The subcommand "importar" always comes first, then the test's arguments.
    process.start(QStringLiteral(QUINARA_CLI_PATH), QStringList{"importar"} + arguments);
    CliRun run;
    if (!process.waitForStarted(10000))
        return run;
    // Input is written whole and the channel closed, so a program reading a password from standard
    // input sees its end instead of waiting.
    process.write(input);
    process.closeWriteChannel();
    // Two minutes, room for the 400,000-card file of the kill test's second run.
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Blank lines are dropped, so run.lines holds only the log lines.
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::vector<RegisterEntry> registerOf(const TestFolder &dir)
{
    ValidationRegister reg(dir.folder());
    // An empty list when the register cannot be opened, which the error cases read as nothing
    // registered.
    if (!reg.open())
        return {};
    return entriesOf(reg);
}

} // namespace

class TestImportCli : public QObject
{
    Q_OBJECT

private slots:
    void csvAndTextPrintThePanelsLog()
    {
        TestFolder dir;
        // Card 1, card 10 after the comma, then card 1 again: two inserted and one repeated, all
        // under lot 0, lan 1.
        dir.write("vendas.csv", "19,108\r\n19\r\n");
        CliRun run = runImport(dir, {"csv", dir.filePath("vendas.csv")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines,
                 (QStringList{"Catela1-9, já validada anteriormente no lote 0 lan 1", "OPERAÇÃO CONCLUIDA.",
                              "Cartalas inseridas =2", "Cartalas repetidas =1"}));
        QCOMPARE(registerOf(dir), (std::vector<RegisterEntry>{{1, 0, 1}, {10, 0, 1}}));
        // The import also leaves this file in the folder.
        QVERIFY(QFile::exists(dir.filePath("ValTxt.cds")));

        // Text lines are card numbers without check digit: 1 is now a repeat, 20 is inserted, and
        // 0 and -6 count in neither total.
        dir.write("cart.txt", "1\n20\n0\n-6\n");
        run = runImport(dir, {"texto", dir.filePath("cart.txt")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines,
                 (QStringList{"OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =1", "Cartalas repetidas =1"}));
        QCOMPARE(cardsOf(registerOf(dir)), (QList<int>{1, 10, 20}));
    }

    void wrongUseAndBadFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // Status 2 is wrong use of the command, 1 a file that cannot be read; the third column is
        // a part of standard error.
        QTest::newRow("unknown kind") << QStringList{"xls", "a"} << 2 << "csv ou texto";
        QTest::newRow("no file") << QStringList{"csv"} << 2 << "uso:";
        QTest::newRow("password where none is read")
            << QStringList{"csv", "a", "--senha-stdin"} << 2 << "senha";
        QTest::newRow("missing csv") << QStringList{"csv", "nada.csv"} << 1 << "não foi encontrado";
        QTest::newRow("text from a folder") << QStringList{"texto", "."} << 1 << "é uma pasta";
        QTest::newRow("missing station file")
            << QStringList{"estacao", "Vali01.cds"} << 1 << "Caminho ou nome de arquivo não encontrado";
        QTest::newRow("station with no password on standard input")
            << QStringList{"estacao", "Vali01.cds", "--senha-stdin"} << 2 << "5 caracteres";
    }
    void wrongUseAndBadFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        TestFolder dir;
        // Paths are made absolute inside the test folder, so "." becomes the folder itself; an
        // option in second place is left alone.
        if (arguments.size() > 1 && !arguments[1].startsWith("-"))
            arguments[1] = dir.filePath(arguments[1]);
        const CliRun run = runImport(dir, arguments);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        // No case may touch the register.
        QVERIFY(registerOf(dir).empty());
    }

    // The station's file: the panel's log on standard output, the warning about codes on standard
    // error; the rows imported leave the file, the others stay.
    void stationPrintsThePanelsLog_data()
    {
        QTest::addColumn<QByteArray>("password"); // empty: without --senha-stdin
        QTest::addColumn<int>("inserted");
        QTest::addColumn<QList<int>>("registered");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<QString>("warning");
        // The file: card 1 with its code, 2 with a wrong code, 3 without a code, 7 registered before.
        QTest::newRow("without the password: codes cannot be checked")
            << QByteArray() << 1 << QList<int>{3, 7} << QList<int>{1, 2, 7}
            << "Validação SEM senha de autenticação";
        QTest::newRow("with the password: codes checked, a card without one waits")
            << QByteArray("abcde\n") << 1 << QList<int>{1, 7} << QList<int>{2, 3, 7}
            << "Validação COM senha de autenticação";
    }
    void stationPrintsThePanelsLog()
    {
        QFETCH(QByteArray, password);
        QFETCH(int, inserted);
        QFETCH(QList<int>, registered);
        QFETCH(QList<int>, left);
        QFETCH(QString, warning);
        TestFolder dir;
        {
            ValidationRegister reg(dir.folder());
            QVERIFY(reg.open());
            // Card 7 is in the register before the import, with no lot or lan.
            QVERIFY(reg.insert({7, std::nullopt, std::nullopt}));
        }
        AuthFixture auth;
        QVERIFY(auth.password.set("ABCDE"));
        // Card 2's right code with its last character swapped between 0 and 1, so it differs from
        // the right code whatever that code is.
        QString wrong = auth.authenticator.codeFor(2);
        wrong.back() = wrong.back() == u'0' ? u'1' : u'0';
        const QString station = dir.filePath("Vali99.cds");
        {
            // The layout a station writes: card, code, lot, lan.
            LocalTable table(dir.folder(), "Vali99.cds");
            table.defineFields({{"CrtP", FieldType::Integer},
                                {"CodAut", FieldType::String, 10},
                                {"Lote", FieldType::Integer},
                                {"Lan", FieldType::Integer}});
            QVERIFY(table.create());
            for (const QVariantList &row : QList<QVariantList>{{1, auth.authenticator.codeFor(1), 4, 2},
                                                               {2, wrong, 4, 2},
                                                               {3, "asfdvgdsaf", 4, 2},
                                                               {7, "", 4, 2}})
                QVERIFY(table.appendRecord(row));
            QVERIFY(table.close());
        }
        QStringList arguments{"estacao", station};
        // The password is read from standard input only when --senha-stdin is given.
        if (!password.isEmpty())
            arguments << "--senha-stdin";
        const CliRun run = runImport(dir, arguments, password);
        QCOMPARE(run.status, 0);
        // The repeated card is logged with Lote:0 Lan:0 although its register entry has neither.
        QCOMPARE(run.lines,
                 (QStringList{"Catela 7-" + CardCode(7).right(1) + " já validada. Lote:0 Lan:0",
                              "OPERAÇÃO CONCLUIDA.", QStringLiteral("Cartalas inseridas =%1").arg(inserted),
                              "Cartalas repetidas =1"}));
        // The warning is printed once per run, not once per row.
        QCOMPARE(run.err.count(warning), 1);
        QCOMPARE(cardsOf(registerOf(dir)), registered);
        // Each imported card takes lot 4 and lan 2 from its row; card 7 keeps its earlier entry.
        for (const RegisterEntry &entry : registerOf(dir))
            QVERIFY(entry.numero == 7 || entry == (RegisterEntry{entry.numero, 4, 2}));
        LocalTable table(dir.folder(), "Vali99.cds");
        QVERIFY(table.open(LocalTable::Access::ReadOnly));
        QList<int> cards;
        for (bool more = table.first(); more; more = table.next())
            cards << table.field("CrtP").toInt();
        // Imported rows leave the file; refused rows and the repeated card 7 stay.
        QCOMPARE(cards, left);
    }

    // Killed halfway, the import leaves whole batches of the file's first cards, each registered
    // once; importing the same file again registers the rest and logs the others as repeated.
    void aKilledImportLeavesAPrefixAndCompletesAgain()
    {
        TestFolder dir;
        QList<int> cards;
        // 400,000 cards, so the import is still running when its first batch is committed.
        for (int card = 1; card <= 400'000; ++card)
            cards << card;
        std::shuffle(cards.begin(), cards.end(), QRandomGenerator(188)); // the same order every run
        QByteArray csv;
        for (int card : cards)
            csv += CardCode(card).toLatin1() + "\r\n";
        dir.write("vendas.csv", csv);

        QProcess child;
        child.setProcessEnvironment(environmentFor(dir));
        child.start(QStringLiteral(QUINARA_CLI_PATH), {"importar", "csv", dir.filePath("vendas.csv")});
        QVERIFY(child.waitForStarted());
        child.setReadChannel(QProcess::StandardError);
        bool committedOnce = false;
        // Reads standard error until the program reports a batch written, or 60 seconds pass with
        // nothing to read.
        while (!committedOnce && child.waitForReadyRead(60000))
            committedOnce = child.readAllStandardError().contains("cartelas gravadas");
        QVERIFY(committedOnce);
        child.kill(); // SIGKILL: nothing is closed
        child.waitForFinished();

        const std::vector<RegisterEntry> left = registerOf(dir);
        QVERIFY(!left.empty());
        // If the whole file were already in, the kill would show nothing about a partial import.
        QVERIFY2(int(left.size()) < cards.size(), "the kill came too late to test anything");
        // The register must hold exactly the first cards in the file's shuffled order, sorted here
        // to compare with cardsOf(left).
        QList<int> prefix = cards.first(qsizetype(left.size()));
        std::sort(prefix.begin(), prefix.end());
        QCOMPARE(cardsOf(left), prefix);
        for (const RegisterEntry &entry : left)
            QCOMPARE(entry, (RegisterEntry{entry.numero, 0, 1}));

        // The same file again: cards already in are counted as repeated, the rest inserted.
        const CliRun again = runImport(dir, {"csv", dir.filePath("vendas.csv")});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.lines.mid(again.lines.size() - 2),
                 (QStringList{QStringLiteral("Cartalas inseridas =%1").arg(cards.size() - left.size()),
                              QStringLiteral("Cartalas repetidas =%1").arg(left.size())}));
        ValidationRegister reg(dir.folder());
        QVERIFY(reg.open());
        QCOMPARE(reg.count(), cards.size());
        VERIFY_REGISTER_MATCHES_FILE(reg);
        // The first run registered under lan 1 and this one under lan 2, so the file's first card
        // and its last show which run took them.
        QCOMPARE(reg.entry(prefix.first())->lan, 1);
        QCOMPARE(reg.entry(cards.last())->lan, 2);
    }
};

QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
