// The arguments of a command of quinara-cli read by the command's rules. The input is text, one
// item a line, so that seeds can be written by hand: the switches, the options and the required
// options (each line split at blanks), the number of plain words, then one argument a line.
#include "FuzzCheck.h"

#include "cli/CliArguments.h"

namespace {

CliArgumentRules rulesFrom(QStringList &lines)
{
    const auto names = [&lines] {
        return lines.isEmpty() ? QStringList() : lines.takeFirst().split(u' ', Qt::SkipEmptyParts);
    };
    CliArgumentRules rules;
    rules.switches = names();
    rules.options = names();
    rules.requiredOptions = names();
    rules.words = lines.isEmpty() ? 0 : lines.takeFirst().toInt();
    return rules;
}

void checkRead(const QStringList &arguments, const CliArgumentRules &rules)
{
    const CliArguments read(arguments, rules);
    if (!read.ok()) {
        fuzzCheck(!read.problem().isEmpty() && read.words().isEmpty(), "argumentos recusados não dão nada");
        return;
    }
    fuzzCheck(read.words().size() == rules.words, "os argumentos aceitos têm o número de palavras da regra");
    // Two fallbacks tell an option given from one absent, whatever value it was given.
    for (const QString &option : rules.requiredOptions)
        fuzzCheck(read.value(option, QStringLiteral("a")) == read.value(option, QStringLiteral("b")),
                  "uma opção exigida tem valor");
    // What is neither a known name nor the value after an option is a plain word, in order.
    QStringList words;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (rules.switches.contains(arguments[i])) {
            fuzzCheck(read.has(arguments[i]), "uma chave dada é vista");
        } else if (rules.options.contains(arguments[i])) {
            ++i;
        } else {
            fuzzCheck(!arguments[i].startsWith(QLatin1String("--")), "uma opção desconhecida é recusada");
            words << arguments[i];
        }
    }
    fuzzCheck(read.words() == words, "as palavras são as dadas, na ordem");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    const CliArgumentRules rules = rulesFrom(lines);
    checkRead(lines, rules);
    return 0;
}
