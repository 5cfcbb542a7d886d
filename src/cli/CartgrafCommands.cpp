/*
 * Registers cartgraf, which writes the CARTGRAF CSV files for a range of cards into the working
 * folder. exportCartgraf collects the start, the quantity and the two required options as texts
 * and reads them with readCartgrafInput. It then reads the password only when asked, warns of
 * missing faces in the range, and runs CartgrafExport with a CardAuthenticator, printing each
 * progress line as it comes.
 */
#include "CliCommand.h"
#include "CliPassword.h"

#include "carddata/AuthCode.h"
#include "carddata/CardPassword.h"
#include "exports/cartgraf/CartgrafExport.h"
#include "platform/InstallationSettings.h"

namespace {

const QString kCardsPerLine = QStringLiteral("--por-registro");
const QString kCardsPerFile = QStringLiteral("--por-arquivo");

int exportCartgraf(const QStringList &arguments, CliContext &context)
{
    const CliArguments given = context.readArguments(
        arguments, {.switches = {kPasswordSwitch},
                    .options = {kCardsPerLine, kCardsPerFile},
                    .requiredOptions = {kCardsPerLine, kCardsPerFile},
                    .words = 2,
                    .wordsProblem = QStringLiteral("informe a cartela inicial e a quantidade")});
    if (!given.ok())
        return CliUsage;
    const CartgrafInputTexts texts{.firstCard = given.words()[0],
                                   .quantity = given.words()[1],
                                   .cardsPerLine = given.value(kCardsPerLine),
                                   .cardsPerFile = given.value(kCardsPerFile)};

    // The same reading rules as the program's panel, so a command line and the panel given the same
    // values write the same files.
    const CartgrafInputReading reading = readCartgrafInput(texts);
    // A refused value and a request for nothing are both usage errors, each with its own message.
    if (reading.outcome == CartgrafInputReading::Outcome::Refused)
        return context.fail(reading.notice.text), CliUsage;
    if (reading.outcome == CartgrafInputReading::Outcome::Nothing)
        return context.fail(QStringLiteral(
                   "Nada a gerar: a cartela inicial e a quantidade devem ser maiores que zero.")),
               CliUsage;

    CardPassword password;
    // Without the switch the password stays default-constructed; a failed read exits CliUsage
    // before the bank is loaded.
    if (given.has(kPasswordSwitch) && !readCardPasswordFromStdin(context, password))
        return CliUsage;
    const CardBank *bank = context.bank();
    if (!bank)
        return CliFailed;
    // The last card is first + quantity − 1: first 101 with quantity 50 covers 101 to 150.
    context.warnOfMissingFaces(*bank, reading.request.firstCard,
                               reading.request.firstCard + reading.request.quantity - 1);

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
