/*
 * Runs the command-line program as a child process against a fresh working folder that holds only
 * the complement file, and holds it to the same golden cases as the export and panel tests. runCli
 * points QUINARA_HOME at the folder, passes the "cartgraf" command with the arguments, writes the
 * given input to standard input, closes it and waits. The golden rows check the files, the exit
 * status and the exact progress text on standard output. Refused arguments must give a positive
 * exit status, a known piece of standard error, and no CARTGRAF file in the folder.
 */
#include "CartgrafGolden.h"
#include "TestFolder.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// The outcome of one run; a default value, with status -1, is what runCli returns when the program
// did not start or did not finish in time.
struct CliRun
{
    int status = -1;
    QString out;
    QString err;
};

CliRun runCli(const QString &home, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINARA_HOME"), home);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUINARA_CLI), QStringList{QStringLiteral("cartgraf")} + arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing standard input lets a program that reads the password from it see the end of the
    // input rather than wait for more.
    process.closeWriteChannel();
    // One minute at most; a program still running then gives status -1.
    if (!process.waitForFinished(60000))
        return {};
    CliRun run;
    // A crash also counts as -1, so neither "status == 0" nor "status > 0" can pass for a program
    // that did not exit normally.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestCartgrafCli : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<TestFolder>();
        // Cards 999,998 and 1,000,000 need the complement's faces for the bank-end case to match
        // its golden files.
        CartgrafGolden::writeComplement(*m_home);
    }

    void writesTheSameFilesAsThePanel_data() { CartgrafGolden::addCaseColumns(); }
    void writesTheSameFilesAsThePanel()
    {
        QFETCH(QString, firstCard);
        QFETCH(QString, quantity);
        QFETCH(QString, cardsPerLine);
        QFETCH(QString, cardsPerFile);
        QFETCH(QString, password);
        QFETCH(QString, golden);

        QStringList arguments{firstCard,    quantity,        "--por-registro",
                              cardsPerLine, "--por-arquivo", cardsPerFile};
        // The password is never put on the command line, only read from standard input, and only
        // when the case has one.
        if (!password.isEmpty())
            arguments << QStringLiteral("--senha-stdin");
        // The input is always written; for an empty password it is just the newline, which the
        // program is not asked to read.
        const CliRun run = runCli(m_home->path(), arguments, password.toUtf8() + '\n');

        QVERIFY2(run.status == 0, qPrintable(run.err));
        CartgrafGolden::compareWithGolden(m_home->path(), golden);
        // Standard output is each progress line followed by a newline, e.g. "Arquivo gerado:
        // CARTGRAF.CSV\nGeração de arquivos concluída.\n" for three-cards.
        QCOMPARE(run.out, CartgrafGolden::progressLinesFor(golden).join('\n') + '\n');
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message"); // a piece of what standard error says

        // The two required options, added to rows that test something else, so each row fails for
        // one reason only.
        const QStringList rest{"--por-registro", "1", "--por-arquivo", "100"};
        QTest::newRow("nothing") << QStringList() << QByteArray() << "uso: quinara-cli cartgraf";
        QTest::newRow("no quantity") << (QStringList{"1"} + rest) << QByteArray() << "quantidade";
        QTest::newRow("no cards per file")
            << QStringList{"1", "3", "--por-registro", "1"} << QByteArray() << "--por-arquivo";
        QTest::newRow("option without value") << QStringList{"1", "3", "--por-registro", "1", "--por-arquivo"}
                                              << QByteArray() << "--por-arquivo";
        QTest::newRow("unknown option")
            << (QStringList{"1", "3", "--senha", "ABCDE"} + rest) << QByteArray() << "--senha";
        QTest::newRow("99 per file") << QStringList{"1", "3", "--por-registro", "1", "--por-arquivo", "99"}
                                     << QByteArray() << "a quantidade mínima de cartelas por arquivo é 100.";
        QTest::newRow("letters in first card") << (QStringList{"um", "3"} + rest) << QByteArray() << "'um'";
        QTest::newRow("overflowing quantity")
            << (QStringList{"1", "99999999999999999999"} + rest) << QByteArray() << "'99999999999999999999'";
        QTest::newRow("first card 0") << (QStringList{"0", "3"} + rest) << QByteArray() << "Nada a gerar";
        QTest::newRow("short password") << (QStringList{"1", "3", "--senha-stdin"} + rest)
                                        << QByteArray("abcd\n") << "A senha deve ter 5 caracteres.";
        // Empty standard input is refused with the same message as a four-character password.
        QTest::newRow("no password given") << (QStringList{"1", "3", "--senha-stdin"} + rest) << QByteArray()
                                           << "A senha deve ter 5 caracteres.";
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);

        const CliRun run = runCli(m_home->path(), arguments, input);
        QVERIFY(run.status > 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refused run must not leave even a partial export behind.
        QVERIFY(CartgrafGolden::exportFilesIn(m_home->path()).isEmpty());
    }

    void reportsAFileItCannotWrite()
    {
        // A folder takes the name of the third file of a 250-card export at 3 per line (1-102,
        // 103-204, 205-250).
        QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("CARTGRAF205.CSV")));
        const CliRun run =
            runCli(m_home->path(), {"1", "250", "--por-registro", "3", "--por-arquivo", "100"});
        QVERIFY(run.status > 0);
        QVERIFY2(run.err.contains(QStringLiteral("CARTGRAF205.CSV")), qPrintable(run.err));
        // The two files written before the failure are still reported; the completion line is not.
        QCOMPARE(run.out, QStringLiteral("Arquivo gerado: CARTGRAF1.CSV\nArquivo gerado: CARTGRAF103.CSV\n"));
    }

private:
    // Replaced in init, so each test function and each data row starts from its own folder.
    std::unique_ptr<TestFolder> m_home; // a fresh working folder for each run
};

QTEST_GUILESS_MAIN(TestCartgrafCli)
#include "tst_cartgrafcli.moc"
