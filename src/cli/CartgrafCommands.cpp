#include "CliCommand.h"
#include "CliPassword.h"

#include "carddata/AuthCode.h"
#include "carddata/CardPassword.h"
#include "exports/cartgraf/CartgrafExport.h"
#include "platform/InstallationSettings.h"

#include <array>

namespace {

const QString kUsage = QStringLiteral(
    "uso: quinara-cli cartgraf INICIAL QUANTIDADE --por-registro N --por-arquivo M [--senha-stdin]");

struct CartgrafArguments
{
    CartgrafInputTexts texts;
    bool passwordFromStdin = false;
};

// Empty when the arguments are complete; otherwise what is wrong with them.
QString parseArguments(const QStringList &arguments, CartgrafArguments *parsed)
{
    struct ValueOption
    {
        QLatin1String name;
        QString *value;
        bool given = false;
    };
    std::array<ValueOption, 2> valueOptions = {{
        {QLatin1String("--por-registro"), &parsed->texts.cardsPerLine},
        {QLatin1String("--por-arquivo"), &parsed->texts.cardsPerFile},
    }};
    const auto optionNamed = [&](const QString &argument) -> ValueOption * {
        for (ValueOption &option : valueOptions) {
            if (argument == option.name)
                return &option;
        }
        return nullptr;
    };

    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--senha-stdin")) {
            parsed->passwordFromStdin = true;
        } else if (ValueOption *option = optionNamed(argument)) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("falta o valor de %1").arg(argument);
            *option->value = arguments[++i];
            option->given = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            return QStringLiteral("opção desconhecida: %1").arg(argument);
        } else {
            positional.append(argument);
        }
    }
    if (positional.size() != 2)
        return QStringLiteral("informe a cartela inicial e a quantidade");
    for (const ValueOption &option : valueOptions) {
        if (!option.given)
            return QStringLiteral("falta a opção %1").arg(option.name);
    }
    parsed->texts.firstCard = positional[0];
    parsed->texts.quantity = positional[1];
    return {};
}

int exportCartgraf(const QStringList &arguments, CliContext &context)
{
    CartgrafArguments parsed;
    if (const QString problem = parseArguments(arguments, &parsed); !problem.isEmpty()) {
        context.fail(problem);
        context.fail(kUsage);
        return CliUsage;
    }

    // The same reading rules as the program's panel, so a command line and the panel given the same
    // values write the same files.
    const CartgrafInputReading reading = readCartgrafInput(parsed.texts);
    if (reading.outcome == CartgrafInputReading::Outcome::Refused)
        return context.fail(reading.notice.text), CliUsage;
    if (reading.outcome == CartgrafInputReading::Outcome::Nothing)
        return context.fail(QStringLiteral(
                   "Nada a gerar: a cartela inicial e a quantidade devem ser maiores que zero.")),
               CliUsage;

    CardPassword password;
    if (parsed.passwordFromStdin && !readCardPasswordFromStdin(context, password))
        return CliUsage;
    const CardBank *bank = context.bank();
    if (!bank)
        return CliFailed;

    const CardAuthenticator authenticator{*bank, password, context.settings().issuerNumber};
    const CartgrafResult result =
        CartgrafExport(*bank, authenticator)
            .run(reading.request, context.folder(),
                 [&context](const QString &line) { context.out() << line << Qt::endl; });
    if (!result.ok())
        return context.fail(result.error);
    return CliOk;
}

const CliRegistrar
    cartgrafCommand({"cartgraf", "INICIAL QUANTIDADE --por-registro N --por-arquivo M [--senha-stdin]",
                     "grava os arquivos CARTGRAF (CSV para gráficas) na pasta de trabalho; com "
                     "--senha-stdin lê a senha das cartelas da entrada padrão e inclui os códigos de "
                     "autenticação",
                     exportCartgraf});

} // namespace
