/*
 * Builds the caption-and-message Notice pairs the validation screens show, in Portuguese, from
 * fixed texts and the values passed in. Text the operator typed goes through quoted before it is
 * placed in a message, so that a long paste stays short. lotAndLaunch turns an entry's optional
 * lot and launch into texts, which validatedBefore then puts into its sentence. Each function
 * returns a new Notice and keeps no state.
 */
#include "validation/ValidationNotice.h"

#include "platform/NumberInput.h"

namespace {

// A pasted text can be thousands of characters long; the notice quotes its beginning.
constexpr qsizetype kQuotedLength = 30;

QString quoted(QStringView typed)
{
    // A text of exactly 30 characters is quoted whole. One of 31 keeps its first 30, followed by
    // an ellipsis.
    if (typed.size() <= kQuotedLength)
        return typed.toString();
    return typed.left(kQuotedLength).toString() + QStringLiteral("…");
}

} // namespace

namespace ValidationNotice {

Notice needsAuthCode()
{
    return {QStringLiteral("Cartela sem codigo de autenticação"),
            QStringLiteral("O sistema de sorteio só valida cartelas com codigo de autenticação.")};
}

Notice needsPassword()
{
    return {QStringLiteral("Senha de autenticação"),
            QStringLiteral(
                "Para validar estas cartelas pelo código de barras, entre com a senha de autenticação.")};
}

// The code the system worked out is appended as given, so the operator can compare it with the
// printed one.
Notice authCodeMismatch(const QString &computedCode)
{
    return {QStringLiteral("Código de autenticação inválido"),
            QStringLiteral("O Código de autenticação da cartela não bate com o valor ") + computedCode +
                QStringLiteral(" calculado pelo sistema.")};
}

// The issuer number is shown exactly as configured, since it is what failed the check.
Notice noCodeUnderIssuer(int issuerNumber)
{
    return {
        QStringLiteral("Código de autenticação inválido"),
        QStringLiteral("Nenhum código de autenticação pode ser conferido: o número do emissor %1 (Emissor/"
                       "NumeroEmissor em quinara.ini) não é 1 nem tem cinco dígitos.")
            .arg(issuerNumber)};
}

Notice noCodeWithoutFace(qint64 card)
{
    return {
        QStringLiteral("Código de autenticação inválido"),
        QStringLiteral("O código de autenticação da cartela %1 não pode ser conferido: ela não tem face no "
                       "banco de cartelas carregado.")
            .arg(card)};
}

// This and the two below differ only in naming the card: any card, the initial card or the final
// card.
Notice wrongCheckDigit()
{
    return {QStringLiteral("Verificação do dígito da cartela"),
            QStringLiteral("O dígito da cartela não bate com o calculado pelo sistema.")};
}

Notice wrongFirstCheckDigit()
{
    return {QStringLiteral("Verificação do dígito da cartela inicial"),
            QStringLiteral("O dígito da cartela inicial não bate com o calculado pelo sistema.")};
}

Notice wrongLastCheckDigit()
{
    return {QStringLiteral("Verificação do dígito da cartela final"),
            QStringLiteral("O dígito da cartela final não bate com o calculado pelo sistema.")};
}

Notice notANumber(QStringView typed)
{
    // The caption comes from the shared constant, decoded as UTF-8. The message is built around
    // the quoted text by notAWholeNumberMessage.
    return {QString::fromUtf8(kNotAWholeNumberCaption), notAWholeNumberMessage(quoted(typed))};
}

Notice noSuchCard(const QString &typedNumber)
{
    // The number is quoted too, because readNumber keeps every digit of a number above the bank,
    // however many there are.
    return {QStringLiteral("Cartela inexistente"),
            QStringLiteral("A cartela %1 não existe: os números das cartelas vão de 1 a 1.000.000. "
                           "Nenhuma cartela foi validada.")
                .arg(quoted(typedNumber))};
}

Notice writeFailed(const QString &why)
{
    // The reason given by the writer follows the fixed sentence unchanged.
    return {QStringLiteral("Erro de gravação"), QStringLiteral("A validação não foi gravada: %1").arg(why)};
}

LotAndLaunch lotAndLaunch(const RegisterEntry &entry)
{
    // An entry of direct validation has neither lot nor launch; one without either reads as such.
    if (!entry.lote || !entry.lan)
        return {QStringLiteral("Indefinido"), QStringLiteral("Indefinido")};
    // When both are present they are plain decimals: lot 3, launch 12 gives "3" and "12". A lot
    // without a launch still reads as Indefinido for both.
    return {QString::number(*entry.lote), QString::number(*entry.lan)};
}

Notice validatedBefore(const RegisterEntry &entry)
{
    const LotAndLaunch where = lotAndLaunch(entry);
    // With lot 3 and launch 12, the message reads "Cartela 42 já validada no lote 3 lançamento
    // 12."
    return {QStringLiteral("Validação anterior"), QStringLiteral("Cartela ") + QString::number(entry.numero) +
                                                      QStringLiteral(" já validada no lote ") + where.lote +
                                                      QStringLiteral(" lançamento ") + where.lan +
                                                      QStringLiteral(".")};
}

Notice deleteValidatedCard()
{
    // The text is phrased as a question, to be answered Yes or No.
    return {QStringLiteral("Exclusão de cartela"),
            QStringLiteral("Cartela já validada. Exclui da validação?")};
}

Notice restartValidation()
{
    return {QStringLiteral("Inicia validação"),
            QStringLiteral("Quer mesmo cancelar todas as validacões existentes e reiniciar o processo?")};
}

} // namespace ValidationNotice
