/*
 * Registers banco-gerar: it takes one output path, which acceptsOutputFile must allow, writes the
 * full bank there, and reports the writer's error text on failure.
 */
#include "CliCommand.h"

#include "carddata/FullBankDatabase.h"

namespace {

int generateBank(const QStringList &arguments, CliContext &context)
{
    const CliArguments given = context.readArguments(arguments, {.words = 1});
    if (!given.ok())
        return CliUsage;
    if (!context.acceptsOutputFile(given.words().first()))
        return CliUsage;
    QString error;
    if (!writeFullBankDatabase(given.words().first(), &error))
        return context.fail(QStringLiteral("Não foi possível gerar o banco de cartelas: %1").arg(error));
    return CliOk;
}

const CliRegistrar bankGenerate({"banco-gerar", "ARQUIVO",
                                 "grava um banco1mi.db completo (1.000.000 de cartelas, determinístico)",
                                 generateBank});

} // namespace
