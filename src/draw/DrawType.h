#pragma once

#include <QString>

#include <array>
#include <optional>

// What a draw is played for: which of a card's 25 numbers count (the card kind) and what
// completes a prize (the prize type). A card's positions run column by column: position
// p = 5 * (column - 1) + row, columns B I N G O and rows from the top, both 1 to 5.
enum class CardKind
{
    Fifteen = 15, // the first three rows
    Twenty = 20,  // the first four rows
    TwentyFive = 25,
    Five = 5 // the diagonal from the top of B to the bottom of O
};

enum class PrizeType
{
    FullCard,
    Line,
    Column,
    LineOrColumn
};

// The counted positions of a kind, indexed by position - 1. The draw-type panel draws them, and
// the windows that show a card hide every cell that does not count.
using CountedCells = std::array<bool, 25>;
CountedCells countedCells(CardKind kind);

// Lines and columns only make sense when every number of the card counts.
bool isAvailable(PrizeType prize, CardKind kind);

// "Cartela com 25 pedras:", the kind as the draw panel and the result sheet name it.
QString typeText(CardKind kind);

// "Cartela cheia", "Linha", "Coluna", "Linha ou coluna": the prize as the hall reads it.
QString prizeName(PrizeType prize);

// The card kind from its number of counted numbers (5, 15, 20 or 25).
std::optional<CardKind> cardKindFromCount(qint64 count);

// The sheet kits a card may have been printed in (cards per A4 sheet); 0 is no kit.
inline bool isKitSize(qint64 size)
{
    return size == 0 || size == 12 || size == 25;
}
