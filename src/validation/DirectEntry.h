#pragma once

#include "validation/EntryOutcome.h"

#include <QString>

struct CardAuthenticator;

// Reads one entry of direct validation: a typed card code ("19"), a range of two codes joined by
// a hyphen ("19-108"), the 12 barcode digits of a card printed with an authentication code, or
// the keyword IMPORTAR. Only the first 25 characters are looked at: the first part ends at the
// first hyphen among the first 20 characters (without one, the first 19 characters are the entry).
EntryOutcome parseDirectEntry(const QString &text, const CardAuthenticator &authenticator);
