#pragma once

#include "validation/EntryOutcome.h"

#include <QString>

struct CardAuthenticator;

// Reads one entry of lot validation, by its length once trimmed: 12 characters are the barcode
// digits of a card printed with an authentication code, 14 characters a block of cards in the
// kit-code layout (first card, its check digit, last card, its check digit, six digits per card),
// any other length a typed card code. There is no hyphenated range here.
EntryOutcome parseLotEntry(const QString &text, const CardAuthenticator &authenticator);
