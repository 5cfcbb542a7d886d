// What the operator types or scans into the validation entries (direct and by lot), and the card
// codes of the card numbers module: an entry registers only cards of the bank, in order, by a right
// check digit or a matching authentication code; the readers of a typed code agree with each other.
// The input's first byte sets the password and the issuer number; the rest is the typed text.
#include "CardFixtures.h"
#include "FuzzCheck.h"

#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "validation/DirectEntry.h"
#include "validation/LotEntry.h"

#include <limits>

namespace {

using CardFixtures::builtInBank;
using CardFixtures::password;

bool isPlainDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void checkOutcome(const EntryOutcome &outcome, const CardAuthenticator &authenticator, bool orderedRange)
{
    if (outcome.action != EntryOutcome::Action::Register)
        return;
    fuzzCheck(CardBank::isCardNumber(outcome.first), "a primeira cartela registrada é do banco");
    fuzzCheck(outcome.last >= 0 && outcome.last <= CardBank::kCardCount,
              "a última cartela não passa do banco");
    fuzzCheck(!orderedRange || outcome.first <= outcome.last, "a faixa digitada vai da menor à maior");
    if (authenticator.isActive())
        fuzzCheck(!authenticator.codeFor(outcome.first).isEmpty(),
                  "com senha, só cartelas com código entram");
}

// The check digit of a text of digits worked out three ways: over the text, over its number, and
// over its number in 32 bits.
void checkCheckDigits(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 18 || !isPlainDigits(digits))
        return;
    const qint64 number = digits.toLongLong();
    fuzzCheck(checkDigit(digits) == checkDigit(number), "o dígito do texto é o do número");
    if (number <= std::numeric_limits<quint32>::max())
        fuzzCheck(checkDigit(number) == QLatin1Char(checkDigitChar(quint32(number))),
                  "o dígito de 32 bits é o mesmo");
}

// The card of the bank a typed code names: the card the code reads as, or card 1,000,000 typed as
// printed, six zeros (its six-digit field) and that card's own check digit.
std::optional<qint64> cardNamed(QStringView trimmed, std::optional<qint64> card)
{
    if (trimmed == QString(QStringLiteral("000000") + checkDigit(CardBank::kCardCount)))
        return CardBank::kCardCount;
    return card && CardBank::isCardNumber(*card) ? card : std::nullopt;
}

// A typed card code as the card numbers module reads it, against the validation entries.
void checkCardCode(QStringView text, const EntryOutcome &direct, const EntryOutcome &lot)
{
    const std::optional<qint64> card = cardOfCode(text);
    fuzzCheck(!card || isValidCardCode(text), "um código lido é um código válido");
    if (card)
        fuzzCheck(*card >= 0 && cardOfCode(CardCode(*card)) == card, "o código de uma cartela a devolve");
    if (const std::optional<CardRange> range = parseCardRange(text)) {
        const qsizetype dash = text.indexOf(u'-');
        fuzzCheck(cardOfCode(text.first(dash)) == range->first &&
                      cardOfCode(text.sliced(dash + 1)) == range->last,
                  "uma faixa é feita dos seus dois códigos");
    }
    // Plain digits short of the barcode's length, with ASCII blanks around (the readers call
    // different characters blanks beyond those), are a typed code for every reader alike; the
    // direct entry looks at its first 19 characters only.
    const QStringView trimmed = text.trimmed();
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (!ascii || trimmed.size() < 2 || trimmed.size() >= 12 || !isPlainDigits(trimmed))
        return;
    const std::optional<qint64> named = cardNamed(trimmed, card);
    const auto readsTheCode = [&](const EntryOutcome &outcome) {
        return named.has_value() == (outcome.action == EntryOutcome::Action::Register) &&
               (!named || (outcome.first == *named && outcome.last == *named));
    };
    fuzzCheck(readsTheCode(lot), "a entrada por lote lê o código digitado como o módulo dos números");
    if (text.size() < 20)
        fuzzCheck(readsTheCode(direct), "a entrada direta lê o código digitado como o módulo dos números");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool withPassword = data[0] & 1;
    const int issuers[] = {1, 12345, 7};
    const CardAuthenticator authenticator{builtInBank(), password(withPassword), issuers[(data[0] >> 1) % 3]};
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    const EntryOutcome direct = parseDirectEntry(typed, authenticator);
    const EntryOutcome lot = parseLotEntry(typed, authenticator);
    checkOutcome(direct, authenticator, true);
    checkOutcome(lot, authenticator, false);
    checkCheckDigits(QStringView(typed).trimmed());
    if (!withPassword)
        checkCardCode(typed, direct, lot);
    return 0;
}
