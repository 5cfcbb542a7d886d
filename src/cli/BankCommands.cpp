#include "CliCommand.h"

#include "carddata/FullBankDatabase.h"

namespace {

int generateBank(const QStringList &arguments, CliContext &context)
{
    if (arguments.size() != 1)
        return context.fail(QStringLiteral("uso: quinara-cli banco-gerar ARQUIVO")), CliUsage;
    QString error;
    if (!writeFullBankDatabase(arguments.first(), &error))
        return context.fail(QStringLiteral("Não foi possível gerar o banco de cartelas: %1").arg(error));
    return CliOk;
}

const CliRegistrar bankGenerate({"banco-gerar", "ARQUIVO",
                                 "grava um banco1mi.db completo (1.000.000 de cartelas, determinístico)", generateBank});

}  // namespace
