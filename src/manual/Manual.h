#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a program tells about itself, written once: its --help text and its manual page are both
// made from it, so the two never disagree.
struct ManualItem
{
    QString term;      // a command or an option, as typed
    QString arguments; // what follows it, e.g. "INICIAL FINAL --pdf ARQUIVO"
    QString text;      // what it does
};

struct ManualSection
{
    QString title; // "Comandos"; the manual page writes it in capitals
    QStringList paragraphs = {};
    QList<ManualItem> items = {};
};

struct Manual
{
    QString program;    // "quinara-cli"
    QString purpose;    // one line, after the name in the manual's NOME
    QStringList usages; // "COMANDO [ARGUMENTOS]", each shown after the program's name
    QList<ManualSection> sections;
};

// The --help text: usage lines, then each section with its paragraphs and items.
QString helpText(const Manual &manual);
// The manual page, in roff for man(1), section 1, with the version in its footer.
QString manualPage(const Manual &manual, const QString &version);
