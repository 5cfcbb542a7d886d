#pragma once

#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"

#include <memory>

// Faces of the built-in table, as printed on the cards.
inline constexpr const char *kFaceOfCard1 = "01131404111822252827364332394258505451496764636874";
inline constexpr const char *kFaceOfCard2 = "12090207152530222826433144324256585147546475707362";
inline constexpr const char *kFaceOfCard8999 = "10091406113016182820404445313448595358576272756865";

// A bank holding the built-in faces, as the program has without a full bank.
inline std::unique_ptr<CardBank> builtInBank()
{
    auto bank = std::make_unique<CardBank>();
    for (int card = 1; card <= BuiltInFaces::kCount; ++card)
        bank->setFace(card, BuiltInFaces::face(card));
    return bank;
}
