#pragma once

// The numbers of the built-in cards as sets of balls, for tests that need cards in a given
// relation (sharing a number, each with a number of its own) among the faces every installation
// has.
#include "carddata/BuiltInFaces.h"
#include "draw/Balls.h"
#include "draw/DrawType.h"

#include <QList>

#include <bitset>
#include <string>
#include <vector>

using Numbers = std::bitset<Balls::kCount + 1>; // bit n for ball n

// The numbers a built-in card has for full-card play.
inline Numbers numbersOf(int card)
{
    const std::string_view face = BuiltInFaces::face(card);
    const CountedCells counted = countedCells(CardKind::TwentyFive);
    Numbers numbers;
    for (int position = 0; position < 25; ++position) {
        const int number = std::stoi(std::string(face.substr(size_t(2 * position), 2)));
        if (counted[size_t(position)] && Balls::isBall(number))
            numbers.set(size_t(number));
    }
    return numbers;
}

inline Numbers unionOf(const std::vector<int> &cards)
{
    Numbers all;
    for (int card : cards)
        all |= numbersOf(card);
    return all;
}

inline int lowest(const Numbers &numbers)
{
    for (int ball = 1; ball <= Balls::kCount; ++ball) {
        if (numbers.test(size_t(ball)))
            return ball;
    }
    return 0;
}

// The numbers of a card that no other card of the group has.
inline Numbers ownNumbers(int card, const std::vector<int> &group)
{
    Numbers others;
    for (int other : group) {
        if (other != card)
            others |= numbersOf(other);
    }
    return numbersOf(card) & ~others;
}

inline QList<int> ballsOf(const Numbers &numbers)
{
    QList<int> balls;
    for (int ball = 1; ball <= Balls::kCount; ++ball) {
        if (numbers.test(size_t(ball)))
            balls << ball;
    }
    return balls;
}
