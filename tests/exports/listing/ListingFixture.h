#pragma once

#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"

#include <QStringList>

#include <memory>

// A bank holding the built-in faces of cards 1 to 8,999, and faces for the last three cards of the
// bank (copies of cards 1 to 3), so that ranges at both ends of the bank have numbers to list.
inline std::unique_ptr<CardBank> listingBank()
{
    auto bank = std::make_unique<CardBank>();
    for (int card = 1; card <= BuiltInFaces::kCount; ++card)
        bank->setFace(card, BuiltInFaces::face(card));
    for (int card = CardBank::kCardCount - 2; card <= CardBank::kCardCount; ++card)
        bank->setFace(card, BuiltInFaces::face(card - CardBank::kCardCount + 3));
    return bank;
}

// The expected listings of card 1 are written out number by number, so a reader can check each
// place against the card's printed face without running anything.
inline QStringList card1Places(const char *choice)
{
    const QStringList threeRows = {"01", "13", "14", "",   "",   "18", "22", "25", "",
                                   "",   "36", "43", "32", "",   "",   "58", "50", "54",
                                   "",   "",   "67", "64", "63", "",   ""};
    const QStringList fourRows = {"01", "13", "14", "04", "",   "18", "22", "25", "28",
                                  "",   "36", "43", "32", "39", "",   "58", "50", "54",
                                  "51", "",   "67", "64", "63", "68", ""};
    const QStringList fiveRows = {"01", "13", "14", "04", "11", "18", "22", "25", "28",
                                  "27", "36", "43", "32", "39", "42", "58", "50", "54",
                                  "51", "49", "67", "64", "63", "68", "74"};
    const QStringList diagonal = {"01", "22", "32", "51", "74", "", "", "", "", "", "", "", "",
                                  "",   "",   "",   "",   "",   "", "", "", "", "", "", ""};
    const QString name = QString::fromLatin1(choice);
    if (name == "RB4linhas")
        return fourRows;
    if (name == "RB5linhas")
        return fiveRows;
    if (name == "RB5Dia")
        return diagonal;
    return threeRows;
}
