/*
 * Builds the tool's manual and each command's help from the name, usage and summary strings that
 * the commands registered. cliManual lists the commands after a fixed description section, then
 * appends the working-folder sections and a see-also section.
 */
#include "cli/CliManual.h"

#include "cli/CliCommand.h"
#include "manual/ProgramManual.h"

#include <algorithm>

namespace {

ManualItem itemOf(const CliCommand &command)
{
    return {QString::fromUtf8(command.name), QString::fromUtf8(command.usage),
            QString::fromUtf8(command.summary)};
}

} // namespace

Manual cliManual()
{
    // A copy, so that sorting leaves the registry's own order untouched.
    std::vector<CliCommand> commands = cliCommands();
    // qstrcmp compares the names byte by byte, so the listing is in name order whatever order the
    // commands registered in.
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return qstrcmp(a.name, b.name) < 0; });
    ManualSection commandSection{QStringLiteral("Comandos")};
    for (const CliCommand &command : commands)
        commandSection.items.append(itemOf(command));

    Manual manual{
        QStringLiteral("quinara-cli"),
        QStringLiteral("trabalho em lote e scripts sobre a pasta de trabalho do Quinara Pro"),
        {QStringLiteral("COMANDO [ARGUMENTOS]"), QStringLiteral("COMANDO --help"),
         QStringLiteral("ajuda [COMANDO]"), QStringLiteral("--version")},
        {{QStringLiteral("Descrição"),
          {QStringLiteral("O quinara-cli trabalha sobre a mesma pasta de trabalho, as mesmas configurações "
                          "e o mesmo banco de cartelas que o programa. Os erros vão para a saída de erro, "
                          "com status diferente de zero. A senha das cartelas só é lida da entrada padrão "
                          "(--senha-stdin), nunca da linha de comando.")}},
         commandSection},
    };
    manual.sections += workingFolderSections();
    manual.sections += ManualSection{QStringLiteral("Veja também"), {QStringLiteral("quinara(1)")}};
    return manual;
}

QString cliCommandHelp(const CliCommand &command)
{
    const ManualItem item = itemOf(command);
    // For a command "x" with an empty usage, "x " is trimmed, giving "uso: quinara-cli x" followed
    // by a blank line and the summary.
    return QStringLiteral("uso: quinara-cli %1\n\n%2\n")
        .arg((item.term + u' ' + item.arguments).trimmed(), item.text);
}
