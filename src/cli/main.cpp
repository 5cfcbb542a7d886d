// quinara-cli: batch work and scripting over the same working folder, settings and card bank as
// the program. Usage: quinara-cli COMMAND [ARGUMENTS]; quinara-cli ajuda lists the commands.
#include "CliCommand.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

int showHelp(CliContext &context)
{
    std::vector<CliCommand> commands = cliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return qstrcmp(a.name, b.name) < 0; });
    context.out() << "uso: quinara-cli COMANDO [ARGUMENTOS]\n\n";
    for (const CliCommand &command : commands)
        context.out() << "  " << command.name << ' ' << command.usage << "\n      " << command.summary << '\n';
    context.out() << "\nA pasta de trabalho é a da variável QUINARA_HOME, ou ~/Quinara.\n";
    return CliOk;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
        if (name == QLatin1String(command.name))
            return command.run(arguments, context);
    }
    context.fail(QStringLiteral("Comando desconhecido: %1 (veja quinara-cli ajuda)").arg(name));
    return CliUsage;
}
