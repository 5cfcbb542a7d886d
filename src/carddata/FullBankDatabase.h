#pragma once

#include <QString>

// Writes a complete card-bank database (table BANCO1MI, column Todas, row n = card n) holding
// the built-in faces as cards 1 to 8,999 and deterministic random faces for the rest, all with
// distinct sets of numbers. The file appears only once it is complete.
bool writeFullBankDatabase(const QString &path, QString *error);
