/*
 * Runs the command-line program in an empty temporary folder to test its help. Command names are
 * parsed from the general --help listing. Each listed command must then explain itself through
 * "command --help" and through "ajuda command", with identical text, and the folder must stay
 * untouched. Asking for help on an unknown command must fail on standard error with status 2.
 */
#include "CliRunner.h"
#include "TestFolder.h"

#include <QtTest>

namespace {

// The commands as quinara-cli --help lists them: the indented names under "Comandos:".
QStringList listedCommands(const QString &help)
{
    // Names are taken only between a line that is exactly "Comandos:" and the next empty line.
    // They come only from lines indented by exactly two spaces, so deeper-indented continuation
    // lines are skipped. The name is the first space-separated word, so a line "  emitir" followed
    // by a description gives emitir.
    QStringList names;
    bool inCommands = false;
    for (const QString &line : help.split(u'\n')) {
        if (line == QLatin1String("Comandos:"))
            inCommands = true;
        else if (line.isEmpty())
            inCommands = false;
        else if (inCommands && line.startsWith(QLatin1String("  ")) && line.at(2) != u' ')
            names << line.mid(2).section(u' ', 0, 0);
    }
    return names;
}

} // namespace

class TestCliHelp : public QObject
{
    Q_OBJECT

private slots:
    // Asking how a command works never runs it: nothing is created or written in the working
    // folder, whatever the command would do there.
    void everyCommandExplainsItselfWithoutRunning()
    {
        TestFolder folder;
        const CliRun help = runCli(folder.path(), {"--help"});
        QCOMPARE(help.status, 0);
        const QStringList commands = listedCommands(help.out);
        for (const char *known : {"validadas", "importar", "emitir", "banco-gerar", "cartgraf"})
            QVERIFY2(commands.contains(QLatin1String(known)), qPrintable(help.out));

        for (const QString &command : commands) {
            const CliRun asked = runCli(folder.path(), {command, "--help"});
            QCOMPARE(asked.status, 0);
            // Each command's own help begins with its usage line naming that command.
            QVERIFY2(asked.out.startsWith(QLatin1String("uso: quinara-cli ") + command),
                     qPrintable(asked.out));
            QCOMPARE(runCli(folder.path(), {"ajuda", command}).out, asked.out);
        }
        // Hidden entries are listed too, so a dotfile left by any help run also fails the check.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void helpOfAnUnknownCommandIsAnError()
    {
        TestFolder folder;
        const CliRun asked = runCli(folder.path(), {"sortear", "--help"});
        QCOMPARE(asked.status, 2);
        QVERIFY(asked.out.isEmpty());
        QVERIFY2(asked.err.contains(QLatin1String("Comando desconhecido: sortear")), qPrintable(asked.err));
    }
};

QTEST_GUILESS_MAIN(TestCliHelp)
#include "tst_clihelp.moc"
