/*
 * Builds the Portuguese lines the imports write to their logs, each from the counts or the number
 * passed in; nothing here touches the register.
 */
#include "validation/ImportLog.h"

namespace ImportLog {

QStringList summary(int inserted, int repeated)
{
    // The counts follow the equals sign with no space: 3 inserted gives "Cartalas inseridas =3".
    return {QStringLiteral("OPERAÇÃO CONCLUIDA."), QStringLiteral("Cartalas inseridas =%1").arg(inserted),
            QStringLiteral("Cartalas repetidas =%1").arg(repeated)};
}

QString outsideBank(QStringView number)
{
    // A binary file can hold a number of thousands of digits: the line shows its start only.
    constexpr qsizetype kShown = 20;
    // A 25-digit number shows its first 20 digits followed by "..."; a number of 20 digits or
    // fewer is shown whole.
    const QString shown =
        number.size() > kShown ? number.first(kShown).toString() + QStringLiteral("...") : number.toString();
    return QStringLiteral("Cartela %1 ignorada: não existe no banco de cartelas (1 a 1.000.000).").arg(shown);
}

QString cancelled(int inserted)
{
    // The count is of the cards already committed, which stay registered.
    return QStringLiteral("Importação interrompida antes do fim. As %1 cartelas gravadas até aqui continuam "
                          "validadas; importe o mesmo arquivo de novo para registrar as demais.")
        .arg(inserted);
}

QString outsideBankCount(int skipped)
{
    return QStringLiteral("Cartelas fora do banco ignoradas =%1").arg(skipped);
}

} // namespace ImportLog
