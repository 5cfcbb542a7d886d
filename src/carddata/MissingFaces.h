#pragma once

#include "platform/Notice.h"

#include <QtGlobal>

class CardBank;

// The cards of a range the loaded bank has no face for (numbers above the built-in faces when
// only those are loaded, or beyond the bank): exported or printed, they come out blank, so the
// operator hears of them before anything is written.
struct MissingFaces
{
    qint64 count = 0;
    qint64 first = 0;

    static MissingFaces in(const CardBank &bank, qint64 firstCard, qint64 lastCard);
    bool any() const { return count > 0; }
    Notice warning() const;
};
