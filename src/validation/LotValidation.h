#pragma once

#include "validation/EntryOutcome.h"
#include "validation/RegisterEntry.h"

#include <QString>

#include <optional>
#include <vector>

class ValidationRegister;
struct CardAuthenticator;

// Lot validation without its window: the current lot, the launch counter (the launch number the
// next entry will bear), the lot the window's view shows and the card last reported as validated
// before. They live as long as the window, that is for the program's run.
class LotValidation
{
public:
    // The lot the view shows while no lot is open: in practice one without entries.
    static constexpr int kNoLotView = 100000;
    // A lot is closed when its launch counter reaches this, after its 99th launch.
    static constexpr int kLaunchLimit = 100;

    LotValidation(ValidationRegister &reg, const CardAuthenticator &authenticator);

    std::optional<int> currentLot() const { return m_currentLot; }
    int launchCounter() const { return m_launchCounter; }
    int viewLot() const { return m_viewLot; }
    bool acceptsEntries() const { return m_acceptsEntries; }
    bool lotIsFull() const { return m_launchCounter >= kLaunchLimit; }

    // No entry is taken until the operator names a lot again, so cards never land in a lot by
    // accident after the window was left; the last lot and counter stay as a suggestion.
    void returnToLotChoice();

    enum class Choice
    {
        AskRestart, // the keyword INICIA: ask, then restart() on Yes
        NotALot,    // not an integer: nothing changes
        Open,       // the lot is open for entries
        Full        // the lot already holds its last launch: no entries
    };
    Choice chooseLot(const QString &text);

    // The outcome of a change the operator asked for.
    struct Change
    {
        bool done = false;
        std::optional<Notice> failure; // the file could not be written
    };
    // Empties the register: lots included, nothing is kept.
    Change restart();

    struct EntryResult
    {
        EntryOutcome outcome; // Ignore and Notify register nothing
        int inserted = 0;
        // Cards of the entry registered before, left as they were; one notice each.
        std::vector<RegisterEntry> reported;
        bool lotClosed = false; // this entry used the lot's last launch
        std::optional<Notice> failure;
    };
    EntryResult registerEntry(const QString &text);

    // The confirmation typed after a card was reported: EXCLUI deletes that card's entry.
    Change removeReported(const QString &confirmation);

    // The deletion panel: opening it stops entries until it is left.
    void beginLotDeletion() { m_acceptsEntries = false; }
    // EXCLUI deletes lot L (launch empty or 0) or one launch of it; only the lot in the view can be
    // reached. Entries are accepted again afterwards, unless the lot is full.
    Change deleteLotOrLaunch(const QString &lotText, const QString &launchText, const QString &confirmation);

private:
    ValidationRegister &m_register;
    const CardAuthenticator &m_authenticator;
    std::optional<int> m_currentLot;
    int m_launchCounter = 1;
    int m_viewLot = kNoLotView;
    bool m_acceptsEntries = false;
    std::optional<int> m_reportedCard;
};
