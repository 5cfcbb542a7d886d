#include "carddata/CardPassword.h"

bool CardPassword::set(const QString &text)
{
    m_text.clear();
    // Capitals first: a few letters grow in capitals ("ß" is "SS"), and the length that counts is
    // the one the code is formed from.
    QString capitals = text.toUpper();
    if (capitals.size() != kLength)
        return false;
    m_text = std::move(capitals);
    return true;
}

PasswordEntryResult enterCardPassword(CardPassword &password, const QString &typed, const QString &confirmed)
{
    password.clear();
    const QString first = typed.trimmed();
    const QString second = confirmed.trimmed();
    if (first != second)
        return {false, QStringLiteral("Senhas diferentes."),
                QStringLiteral("As senhas digitadas dever ser idênticas.")};
    if (first.isEmpty())
        return {true, {}, {}};
    if (password.set(first))
        return {true, {}, {}};
    return {false, QStringLiteral("Senha inválida."), QStringLiteral("A senha deve ter 5 caracteres.")};
}
