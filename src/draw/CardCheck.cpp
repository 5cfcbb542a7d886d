/*
 * Turns typed text into the card check Result. The number is parsed and checked against the bank's
 * range. Each line is then filled from the register, the authenticator and the draw, and each face
 * position's number is looked up in the bank and marked if it has been drawn.
 */
#include "draw/CardCheck.h"

#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "draw/Balls.h"
#include "draw/DrawState.h"
#include "platform/NumberInput.h"
#include "validation/RegisterIndex.h"

namespace {

// A lot or launch left empty (direct validation) reads as 0.
QString orZero(const std::optional<int> &value)
{
    return QString::number(value.value_or(0));
}

} // namespace

CardCheck::CardCheck(const CardBank &bank, const RegisterIndex &sold, const CardAuthenticator &authenticator,
                     const DrawState &draw)
    : m_bank(bank), m_sold(sold), m_authenticator(authenticator), m_draw(draw)
{
}

std::optional<CardCheck::Result> CardCheck::check(const QString &typed) const
{
    const QString trimmed = typed.trimmed();
    const std::optional<qint64> number = parseWholeNumber(trimmed);
    if (!number || !CardBank::isCardNumber(*number))
        return std::nullopt;
    const int card = int(*number);

    Result result;
    result.card = card;
    // The line keeps the trimmed text as it was typed, not the parsed number.
    result.cardLine = QStringLiteral("Cartela: ") + trimmed;
    result.validationLine = validationLine(card);
    // Without a card password the authentication line stays empty.
    if (m_authenticator.password.isSet())
        result.authenticationLine = QStringLiteral("Autenticação:") + m_authenticator.codeFor(card);
    result.kitLine = kitLine(card);
    for (int position = 1; position <= CardBank::kNumbersPerFace; ++position) {
        const int ball = faceNumberValue(m_bank, card, position);
        // A position where the bank gives no positive number keeps an empty cell, blank and
        // undrawn.
        if (ball > 0)
            result.cells[size_t(position - 1)] = {Balls::twoDigit(ball), m_draw.isDrawn(ball)};
    }
    return result;
}

QString CardCheck::validationLine(int card) const
{
    const std::optional<RegisterEntry> entry = m_sold.entry(card);
    if (!entry)
        return QStringLiteral("Cartela NÃO validada");
    return QStringLiteral("Validada Lote:") + orZero(entry->lote) + QStringLiteral(" Lan:") +
           orZero(entry->lan);
}

QString CardCheck::kitLine(int card) const
{
    const int kitSize = m_draw.kitSize();
    // Only kits of 25 or 12 have a code; any other kit size leaves the line empty.
    if (kitSize != 25 && kitSize != 12)
        return {};
    return QStringLiteral("Kit com %1: ").arg(kitSize) + kitCode(card, kitSize);
}
