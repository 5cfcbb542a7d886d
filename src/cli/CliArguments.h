#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What one command accepts: switches on their own (--senha-stdin), options followed by a value
// (--png ARQUIVO), and an exact number of plain words. Switches and options may come in any order
// and anywhere among the plain words; an option given twice keeps its last value.
struct CliArgumentRules
{
    QStringList switches = {};
    QStringList options = {};
    QStringList requiredOptions = {};
    int words = 0;
    // Said when the number of plain words is wrong.
    QString wordsProblem = QStringLiteral("número errado de argumentos");
};

// The arguments of one command read by its rules. When they break a rule, problem() says which,
// in the operator's words, and nothing else is to be trusted.
class CliArguments
{
public:
    CliArguments(const QStringList &arguments, const CliArgumentRules &rules);

    bool ok() const { return m_problem.isEmpty(); }
    const QString &problem() const { return m_problem; }

    bool has(const QString &switchName) const { return m_switches.contains(switchName); }
    QString value(const QString &option, const QString &fallback = {}) const
    {
        return m_values.value(option, fallback);
    }
    const QStringList &words() const { return m_words; }

private:
    // Filled before m_problem, which is worked out while reading them.
    QSet<QString> m_switches;
    QHash<QString, QString> m_values;
    QStringList m_words;
    QString m_problem;
};
