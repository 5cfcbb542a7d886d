// quinara-cli: batch work and scripting over the same working folder, settings and card bank as
// the program. Usage: quinara-cli COMMAND [ARGUMENTS]; quinara-cli --help lists the commands.
#include "CliCommand.h"
#include "CliManual.h"
#include "manual/ProgramIdentity.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>

namespace {

const CliCommand *commandNamed(const QString &name)
{
    for (const CliCommand &command : cliCommands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

int print(const QString &text, int status)
{
    std::fputs(text.toUtf8().constData(), status == CliOk ? stdout : stderr);
    return status;
}

int unknownCommand(const QString &name)
{
    return print(QStringLiteral("Comando desconhecido: %1 (veja quinara-cli --help)\n").arg(name), CliUsage);
}

// Help and version are answered before the working folder is even looked at: asking how a
// command works must never create or touch anything.
std::optional<int> answerAboutItself(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return print(helpText(cliManual()), CliUsage);
    const QString &first = arguments.first();
    if (first == QLatin1String("--version"))
        return print(QStringLiteral("quinara-cli %1\n").arg(QLatin1String(kProgramVersion)), CliOk);
    if (first == QLatin1String("--help") || (first == QLatin1String("ajuda") && arguments.size() == 1))
        return print(helpText(cliManual()), CliOk);
    if (first == QLatin1String("ajuda") || arguments.contains(QLatin1String("--help"))) {
        const QString name = first == QLatin1String("ajuda") ? arguments[1] : first;
        const CliCommand *command = commandNamed(name);
        return command ? print(cliCommandHelp(*command), CliOk) : unknownCommand(name);
    }
    return std::nullopt;
}

} // namespace

// The tool speaks through its own output; Qt's notes about the desktop it does not use (no
// runtime folder, no display) would only clutter standard error for scripts.
void quietQtNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietQtNotes);
    // The tool draws PDF pages and images but never shows a window: it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (const std::optional<int> answered = answerAboutItself(arguments))
        return *answered;

    const QString name = arguments.takeFirst();
    const CliCommand *command = commandNamed(name);
    if (!command)
        return unknownCommand(name);
    CliContext context;
    context.setCommand(*command);
    return command->run(arguments, context);
}
