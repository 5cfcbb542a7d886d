#pragma once

#include "carddata/CardBank.h"
#include "carddata/CardPassword.h"

// What the card readers need to form authentication codes, made once per process.
namespace CardFixtures {

// The built-in faces, so that a password forms codes for the first cards.
const CardBank &builtInBank();
// A password when set is true ("ABCDE"), none otherwise.
const CardPassword &password(bool set);

} // namespace CardFixtures
