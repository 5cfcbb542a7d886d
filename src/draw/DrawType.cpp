/*
 * Works out which card cells count for each card kind, which prizes each kind allows, and the
 * Portuguese texts shown for kinds and prizes.
 */
#include "draw/DrawType.h"

CountedCells countedCells(CardKind kind)
{
    CountedCells cells{};
    for (int position = 1; position <= 25; ++position) {
        // Positions run down each column first: position 7 is row 2, column 2, and position 13 is
        // row 3, column 3.
        const int row = (position - 1) % 5 + 1;
        const int column = (position - 1) / 5 + 1;
        bool counted = true;
        switch (kind) {
        case CardKind::Fifteen:
            counted = row <= 3;
            break;
        case CardKind::Twenty:
            counted = row <= 4;
            break;
        case CardKind::TwentyFive:
            break;
        case CardKind::Five:
            // The cells where row equals column count: positions 1, 7, 13, 19 and 25.
            counted = row == column;
            break;
        }
        cells[size_t(position - 1)] = counted;
    }
    return cells;
}

bool isAvailable(PrizeType prize, CardKind kind)
{
    // Full card is allowed for every kind; the other prizes only for TwentyFive.
    return prize == PrizeType::FullCard || kind == CardKind::TwentyFive;
}

QString typeText(CardKind kind)
{
    return QStringLiteral("Cartela com %1 pedras:").arg(int(kind));
}

QString prizeName(PrizeType prize)
{
    switch (prize) {
    case PrizeType::FullCard:
        return QStringLiteral("Cartela cheia");
    case PrizeType::Line:
        return QStringLiteral("Linha");
    case PrizeType::Column:
        return QStringLiteral("Coluna");
    case PrizeType::LineOrColumn:
        return QStringLiteral("Linha ou coluna");
    }
    return {};
}

std::optional<CardKind> cardKindFromCount(qint64 count)
{
    for (CardKind kind : {CardKind::Fifteen, CardKind::Twenty, CardKind::TwentyFive, CardKind::Five}) {
        // The enumerator values are the counts, so 20 gives Twenty and any other number gives
        // none.
        if (count == int(kind))
            return kind;
    }
    return std::nullopt;
}
