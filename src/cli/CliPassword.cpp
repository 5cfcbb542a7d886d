/*
 * Reads only the first line of standard input, trimmed of surrounding blanks, and lets
 * CardPassword::set decide whether it is accepted.
 */
#include "CliPassword.h"

#include "CliCommand.h"
#include "carddata/CardPassword.h"

#include <QTextStream>

#include <cstdio>

bool readCardPasswordFromStdin(CliContext &context, CardPassword &password)
{
    QTextStream in(stdin);
    const QString line = in.readLine().trimmed();
    if (!password.set(line)) {
        context.fail(QStringLiteral("A senha deve ter 5 caracteres."));
        return false;
    }
    return true;
}
