/*
 * Registers banco-verificar, which takes no arguments and runs checkBankIntegrity over the loaded
 * bank. It prints the face count, the gaps below the highest card, the SHA-256 fingerprint and the
 * listed faults, and exits CliOk only when the report is sound.
 */
#include "CliCommand.h"

#include "carddata/BankIntegrity.h"

namespace {

// At most 50 faults are printed; the rest are only counted.
constexpr int kListedFaults = 50;

int checkBank(const QStringList &arguments, CliContext &context)
{
    if (!context.readArguments(arguments, {}).ok())
        return CliUsage;
    const CardBank *bank = context.bank();
    if (!bank)
        return CliFailed;
    const BankIntegrityReport report = checkBankIntegrity(*bank, kListedFaults);
    QTextStream &out = context.out();
    out << QStringLiteral("Cartelas com face: %1 (a maior é a %2)")
               .arg(report.faceCount)
               .arg(report.highestCard)
        << '\n';
    if (report.emptyBelowHighest > 0)
        out << QStringLiteral("Cartelas sem face entre 1 e %1: %2")
                   .arg(report.highestCard)
                   .arg(report.emptyBelowHighest)
            << '\n';
    out << QStringLiteral("SHA-256 do banco: %1").arg(QString::fromLatin1(report.fingerprint.toHex()))
        << '\n';
    if (report.sound()) {
        // Qt::endl flushes, so this early return needs no separate flush.
        out << QStringLiteral("Nenhum problema encontrado nas faces.") << Qt::endl;
        return CliOk;
    }
    out << QStringLiteral("Problemas encontrados: %1").arg(report.faultCount) << '\n';
    for (const BankFault &fault : report.faults)
        out << QStringLiteral("Cartela %1: %2").arg(fault.card).arg(fault.text) << '\n';
    // For example, 73 faults with 50 listed gives "e mais 23".
    if (report.faultCount > report.faults.size())
        out << QStringLiteral("... e mais %1 problema(s) não listado(s).")
                   .arg(report.faultCount - report.faults.size())
            << '\n';
    out.flush();
    return CliFailed;
}

const CliRegistrar bankCheck({"banco-verificar", "",
                              "confere cada face do banco de cartelas carregado, procura faces repetidas e "
                              "mostra o SHA-256 do banco",
                              checkBank});

} // namespace
