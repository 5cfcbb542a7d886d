// quinara-cli: batch work and scripting over the same working folder, settings and card bank as
// the program. Usage: quinara-cli COMMAND [ARGUMENTS]; quinara-cli ajuda lists the commands.
#include "CliCommand.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

int showHelp(CliContext &context)
{
    std::vector<CliCommand> commands = cliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return qstrcmp(a.name, b.name) < 0; });
    context.out() << "uso: quinara-cli COMANDO [ARGUMENTOS]\n\n";
    for (const CliCommand &command : commands)
        context.out() << "  " << command.name << ' ' << command.usage << "\n      " << command.summary
                      << '\n';
    context.out() << "\nA pasta de trabalho é a da variável QUINARA_HOME, ou ~/Quinara.\n";
    return CliOk;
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
    CliContext context;
    if (arguments.isEmpty()) {
        showHelp(context);
        return CliUsage;
    }
    if (arguments.first() == QLatin1String("ajuda") || arguments.first() == QLatin1String("--help"))
        return showHelp(context);

    const QString name = arguments.takeFirst();
    for (const CliCommand &command : cliCommands()) {
        if (name == QLatin1String(command.name)) {
            context.setCommand(command);
            return command.run(arguments, context);
        }
    }
    context.fail(QStringLiteral("Comando desconhecido: %1 (veja quinara-cli ajuda)").arg(name));
    return CliUsage;
}
