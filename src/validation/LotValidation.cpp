#include "validation/LotValidation.h"

#include "platform/NumberInput.h"
#include "validation/LotEntry.h"
#include "validation/TypedCard.h"
#include "validation/ValidationRegister.h"

#include <limits>

namespace {

const QLatin1String kRestartWord("INICIA");
const QLatin1String kDeleteWord("EXCLUI");

// A lot or launch number as typed: a whole number that fits the table's integer fields.
std::optional<int> readInteger(const QString &text)
{
    const std::optional<qint64> value = parseWholeNumber(TypedCard::trimEntry(text));
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return int(*value);
}

bool isConfirmation(const QString &text)
{
    return TypedCard::trimEntry(text) == kDeleteWord;
}

} // namespace

LotValidation::LotValidation(ValidationRegister &reg, const CardAuthenticator &authenticator)
    : m_register(reg), m_authenticator(authenticator)
{
}

void LotValidation::returnToLotChoice()
{
    m_acceptsEntries = false;
    m_viewLot = kNoLotView;
}

LotValidation::Choice LotValidation::chooseLot(const QString &text)
{
    if (text == kRestartWord)
        return Choice::AskRestart;
    const std::optional<int> lot = readInteger(text);
    if (!lot)
        return Choice::NotALot;
    m_currentLot = *lot;
    m_viewLot = *lot;
    // Picking a lot again resumes it: its entries keep filling its last launch rather than open a
    // new one, and a lot without launches starts at the first.
    m_launchCounter = std::max(1, m_register.highestLaunch(*lot).value_or(1));
    m_acceptsEntries = !lotIsFull();
    return m_acceptsEntries ? Choice::Open : Choice::Full;
}

LotValidation::Change LotValidation::restart()
{
    if (!m_register.removeAll())
        return {false, ValidationNotice::writeFailed(m_register.errorString())};
    return {true, std::nullopt};
}

LotValidation::EntryResult LotValidation::registerEntry(const QString &text)
{
    EntryResult result;
    if (!m_acceptsEntries || !m_currentLot)
        return result;
    result.outcome = parseLotEntry(text, m_authenticator);
    if (result.outcome.action != EntryOutcome::Action::Register)
        return result;

    ValidationRegister::RangeResult range =
        m_register.registerRange(result.outcome.first, result.outcome.last, m_currentLot, m_launchCounter);
    if (!range.ok) {
        result.failure = ValidationNotice::writeFailed(m_register.errorString());
        return result;
    }
    result.inserted = range.inserted;
    result.reported = std::move(range.alreadyRegistered);
    if (!result.reported.empty())
        m_reportedCard = result.reported.back().numero;
    // An entry that registered nothing uses no launch number.
    if (result.inserted > 0)
        ++m_launchCounter;
    if (m_launchCounter == kLaunchLimit) {
        result.lotClosed = true;
        returnToLotChoice();
    }
    return result;
}

LotValidation::Change LotValidation::removeReported(const QString &confirmation)
{
    if (m_currentLot)
        m_viewLot = *m_currentLot;
    const std::optional<int> card = std::exchange(m_reportedCard, std::nullopt);
    if (!isConfirmation(confirmation) || !card)
        return {};
    const std::optional<RegisterEntry> entry = m_register.entry(*card);
    if (!entry)
        return {}; // deleted meanwhile from another window
    if (!m_register.remove(*card))
        return {false, ValidationNotice::writeFailed(m_register.errorString())};
    // Taking back a card of the launch in progress gives its number back; never below 1.
    if (entry->lote == m_currentLot && entry->lan == m_launchCounter && m_launchCounter > 1)
        --m_launchCounter;
    return {true, std::nullopt};
}

LotValidation::Change LotValidation::deleteLotOrLaunch(const QString &lotText, const QString &launchText,
                                                       const QString &confirmation)
{
    m_acceptsEntries = m_currentLot.has_value() && !lotIsFull();
    const std::optional<int> lot = readInteger(lotText);
    if (!isConfirmation(confirmation) || !lot || *lot != m_viewLot)
        return {};
    // An empty launch (or 0) means the whole lot; a launch that is not a number deletes nothing,
    // so that a typing slip never takes the whole lot away.
    const bool wholeLot = TypedCard::trimEntry(launchText).isEmpty();
    const std::optional<int> launch = wholeLot ? 0 : readInteger(launchText);
    if (!launch)
        return {};
    const bool ok = *launch == 0 ? m_register.removeLot(*lot) : m_register.removeLaunch(*lot, *launch);
    if (!ok)
        return {false, ValidationNotice::writeFailed(m_register.errorString())};
    return {true, std::nullopt};
}
