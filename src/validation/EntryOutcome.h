#pragma once

#include "validation/ValidationNotice.h"

// What one validation entry asks the window to do.
struct EntryOutcome
{
    enum class Action
    {
        Ignore,     // nothing happens, the entry text stays
        OpenImport, // the keyword of the text-file import
        Notify,     // show the notice; nothing is registered, the entry text stays
        Register    // the cards first to last (none when last < first)
    };

    Action action = Action::Ignore;
    Notice notice;
    int first = 0;
    int last = 0;

    bool namesOneCard() const { return action == Action::Register && first == last; }

    static EntryOutcome ignore() { return {}; }
    static EntryOutcome openImport() { return {Action::OpenImport, {}, 0, 0}; }
    static EntryOutcome notify(Notice notice) { return {Action::Notify, std::move(notice), 0, 0}; }
    static EntryOutcome cards(int first, int last) { return {Action::Register, {}, first, last}; }
};
