#include "CliCommand.h"

#include "carddata/tables/TableFiles.h"
#include "platform/WorkingFolder.h"
#include "validation/RegisterFile.h"

namespace {

QString optionalText(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QString();
}

// Lists the register while the program may be running: the file is only read, through a
// read-only connection that sees the last committed state.
int listValidated(const QStringList &arguments, CliContext &context)
{
    if (!context.readArguments(arguments, {}).ok())
        return CliUsage;
    const QString path = context.folder().resolve(TableFiles::validations().fileName);
    // Held back until the whole file has read well: a damaged register prints nothing but why.
    QString listing;
    QTextStream rows(&listing);
    QString error;
    const bool ok = RegisterFile::read(
        path, true,
        [&rows](const RegisterEntry &entry) {
            rows << entry.numero << ';' << optionalText(entry.lote) << ';' << optionalText(entry.lan) << '\n';
        },
        &error);
    if (!ok)
        return context.fail(error);
    rows.flush();
    context.out() << listing;
    context.out().flush();
    return CliOk;
}

const CliRegistrar validatedList(
    {"validadas", "", "lista as cartelas validadas, uma por linha: Numero;Lote;Lan, em ordem de cartela",
     listValidated});

} // namespace
