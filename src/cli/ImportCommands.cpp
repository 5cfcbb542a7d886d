// quinara-cli importar: the imports of sold cards that the program's panels run, for scripts at
// the end of the sales. Each prints the same log as its panel; progress goes to standard error.
#include "CliCommand.h"
#include "CliPassword.h"

#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardPassword.h"
#include "platform/InstallationSettings.h"
#include "validation/CsvImport.h"
#include "validation/StationImport.h"
#include "validation/TextFileImport.h"
#include "validation/ValidationRegister.h"

namespace {

// Log lines go to standard output. Progress counts go to standard error, flushed by Qt::endl each
// time so they show while the import runs. The middle callback is left empty.
ImportObserver printing(CliContext &context)
{
    return {[&context](const QString &line) { context.out() << line << '\n'; },
            {},
            [&context](int inserted) {
                context.err() << QStringLiteral("... %1 cartelas gravadas").arg(inserted) << Qt::endl;
            }};
}

// The bool goes unused: runImport refuses --senha-stdin for csv before this runs.
int importCsv(const QString &path, bool, CliContext &context)
{
    ValidationRegister *reg = context.validationRegister();
    if (!reg)
        return CliFailed;
    CsvImport import(*reg, context.folder());
    const CsvImport::Result result = import.run(path, printing(context));
    // The list is closed whatever the result. Its error is reported only when the import itself
    // succeeded, so it never hides the import's own error.
    if (!import.closeList() && result.ok)
        return context.fail(import.listError());
    return result.ok ? CliOk : context.fail(result.error);
}

int importText(const QString &path, bool, CliContext &context)
{
    ValidationRegister *reg = context.validationRegister();
    if (!reg)
        return CliFailed;
    const TextFileImport::Result result = TextFileImport::run(*reg, path, printing(context));
    return result.ok ? CliOk : context.fail(result.error);
}

int importStation(const QString &path, bool passwordOnStdin, CliContext &context)
{
    // The password is read before the register is opened, so a rejected password ends with usage
    // status and no register or event log is touched.
    CardPassword password;
    if (passwordOnStdin && !readCardPasswordFromStdin(context, password))
        return CliUsage;
    ValidationRegister *reg = context.validationRegister();
    if (!reg)
        return CliFailed;
    // Without the password no code is formed, so the bank is read only to check codes.
    const CardBank noFaces;
    // Only with the password is the program's bank loaded. Otherwise the empty local CardBank is
    // used, which lives until this function returns.
    const CardBank *bank = passwordOnStdin ? context.bank() : &noFaces;
    if (!bank)
        return CliFailed;
    const CardAuthenticator authenticator{*bank, password, context.settings().issuerNumber};
    const StationImport::Result result =
        StationImport::run(path, *reg, authenticator, printing(context), [&context](const Notice &notice) {
            context.err() << notice.caption << ": " << notice.text << Qt::endl;
        });
    return result.completed ? CliOk : context.fail(result.failure->text);
}

// One kind of file the command imports. A kind that checks authentication codes takes the card
// password from standard input; the others refuse the switch.
struct ImportKind
{
    // Compared exactly, case included, with the first plain word.
    const char *word;
    bool readsPassword;
    int (*run)(const QString &path, bool passwordOnStdin, CliContext &context);
};

// This order is also the order of the choices named in the unknown-kind message: "csv ou texto ou
// estacao".
const ImportKind kKinds[] = {
    {"csv", false, importCsv},
    {"texto", false, importText},
    {"estacao", true, importStation},
};

int runImport(const QStringList &arguments, CliContext &context)
{
    // The two plain words are the kind and the file path, and the switch may stand anywhere among
    // them.
    const CliArguments given = context.readArguments(arguments, {.switches = {kPasswordSwitch}, .words = 2});
    if (!given.ok())
        return CliUsage;
    const QString &kindWord = given.words().at(0);
    for (const ImportKind &kind : kKinds) {
        if (kindWord != QLatin1String(kind.word))
            continue;
        const bool password = given.has(kPasswordSwitch);
        // For a kind that does not read the password, the switch is refused with usage status
        // before any file or register is opened.
        if (password && !kind.readsPassword) {
            context.fail(QStringLiteral("A importação %1 não usa a senha de autenticação.").arg(kindWord));
            return CliUsage;
        }
        return kind.run(given.words().at(1), password, context);
    }
    // Reached only when no kind matched. The list is built from kKinds, so a new kind appears in
    // the message without further change.
    QStringList words;
    for (const ImportKind &kind : kKinds)
        words << QLatin1String(kind.word);
    context.fail(
        QStringLiteral("Tipo de importação desconhecido: %1 (use %2)").arg(kindWord, words.join(" ou ")));
    return CliUsage;
}

const CliRegistrar
    importCommand({"importar", "csv|texto|estacao ARQUIVO [--senha-stdin]",
                   "registra as cartelas vendidas de um arquivo CSV de códigos (lote 0), de um "
                   "arquivo texto de números ou de um arquivo Vali99.cds de uma estação de "
                   "validação, e mostra o log da importação; com --senha-stdin a importação "
                   "estacao lê a senha das cartelas da entrada padrão e confere os códigos de "
                   "autenticação",
                   runImport});

} // namespace
