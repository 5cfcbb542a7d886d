/*
 * Counts the cards of a range that have no face in the bank, keeps the first of them, and words
 * the notice the operator sees.
 */
#include "carddata/MissingFaces.h"

#include "carddata/CardBank.h"

MissingFaces MissingFaces::in(const CardBank &bank, qint64 firstCard, qint64 lastCard)
{
    MissingFaces missing;
    for (qint64 card = firstCard; card <= lastCard; ++card) {
        if (card > CardBank::kCardCount) {
            // Past the bank no card has a face: the rest of the range at once.
            if (missing.count == 0)
                missing.first = card;
            // Adds the rest of the range in one step; if kCardCount were 100, the range 95 to 110
            // would add 10 here. An empty range, where first is above last, gives count 0.
            missing.count += lastCard - card + 1;
            break;
        }
        // The post-increment tests the count before it grows, so first is set only by the first
        // missing card.
        if (!bank.hasFace(int(card)) && missing.count++ == 0)
            missing.first = card;
    }
    return missing;
}

Notice MissingFaces::warning() const
{
    return {QStringLiteral("Cartelas sem face"),
            QStringLiteral(
                "%1 cartela(s) deste intervalo não têm face no banco de cartelas carregado e sairão em "
                "branco; a primeira é a %2.")
                .arg(count)
                .arg(first)};
}
