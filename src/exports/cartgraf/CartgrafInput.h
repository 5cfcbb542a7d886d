#pragma once

#include "platform/Notice.h"

#include <QString>

// What the operator asked for, once the four fields of the export have been read.
struct CartgrafRequest
{
    qint64 firstCard = 0;
    // As typed: a negative quantity exports nothing, and the single-file rule compares the cards
    // per file with this value, not with the range clamped to the bank.
    qint64 quantity = 0;
    int cardsPerLine = 1; // 1 to 10
    qint64 cardsPerFile = 100;
};

// The texts of the fields, as typed.
struct CartgrafInputTexts
{
    QString firstCard;
    QString quantity;
    QString cardsPerLine;
    QString cardsPerFile;
};

struct CartgrafInputReading
{
    enum class Outcome
    {
        Export,  // run the export with `request`
        Refused, // show `notice` and stop
        Nothing  // first card or quantity is 0 (or the first card below 1): stop without a word
    };

    Outcome outcome = Outcome::Nothing;
    CartgrafRequest request;
    Notice notice;
};

inline constexpr int kMinimumCardsPerFile = 100;
inline constexpr int kMaximumCardsPerLine = 10;

// Reads the fields in the order the export always has: cards per file, cards per line, then first
// card and quantity.
CartgrafInputReading readCartgrafInput(const CartgrafInputTexts &texts);

// How many files the operator is told to expect while still typing. Worked out from the typed
// values alone, it can differ from what the export writes once its own rules apply; that is
// accepted, since it only guides the choice of cards per file.
struct CartgrafFileEstimate
{
    bool ok = false;
    qint64 fileCount = 0;
    Notice notice; // when !ok: the caller shows it and keeps the previous count
};
CartgrafFileEstimate estimateCartgrafFiles(const QString &quantityText, const QString &cardsPerFileText);
QString cartgrafFileCountCaption(qint64 fileCount);
