/*
 * Reads one command's arguments against its rules in a single pass, then checks the number of
 * plain words and the required options. The first problem found is stored, and on any problem the
 * switches, values and words are all emptied.
 */
#include "CliArguments.h"

namespace {

// Empty when the arguments follow the rules; the words, switches and values go to the out
// parameters as they are read.
QString readInto(const QStringList &arguments, const CliArgumentRules &rules, QSet<QString> *switches,
                 QHash<QString, QString> *values, QStringList *words)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (rules.switches.contains(argument)) {
            switches->insert(argument);
        } else if (rules.options.contains(argument)) {
            // An option given as the last argument has no value to take: for ["--png"], i is 0 and
            // 0 + 1 >= 1, so the read stops here.
            if (i + 1 >= arguments.size())
                return QStringLiteral("falta o valor de %1").arg(argument);
            // The ++i uses up the value, so a value that starts with "--" is still taken as the
            // value. A repeated option replaces its earlier value.
            values->insert(argument, arguments[++i]);
        } else if (argument.startsWith(QLatin1String("--"))) {
            // Only the double-dash form is refused, so "-x" counts as a plain word.
            return QStringLiteral("opção desconhecida: %1").arg(argument);
        } else {
            words->append(argument);
        }
    }
    if (words->size() != rules.words)
        return rules.wordsProblem;
    for (const QString &option : rules.requiredOptions) {
        if (!values->contains(option))
            return QStringLiteral("falta a opção %1").arg(option);
    }
    return {};
}

} // namespace

CliArguments::CliArguments(const QStringList &arguments, const CliArgumentRules &rules)
    : m_problem(readInto(arguments, rules, &m_switches, &m_values, &m_words))
{
    if (!ok()) {
        m_switches.clear();
        m_values.clear();
        m_words.clear();
    }
}
