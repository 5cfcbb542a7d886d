#pragma once

#include "validation/ImportLog.h"

#include <QString>

class ValidationRegister;

// Reading a line of a text file of card numbers without check digits.
namespace TextFileLine {

enum class Kind
{
    Ignored,     // empty, or not an integer
    OutsideBank, // 0, negative, above 1,000,000
    Card
};

struct Read
{
    Kind kind = Kind::Ignored;
    int card = 0;
    QStringView number; // as written, for the log of a number outside the bank
};

// Blanks and control characters around the number do not count.
Read read(QStringView line);

} // namespace TextFileLine

// Registers a plain list of card numbers, one per line, without lot or launch, as direct
// validation would; cards registered before are left as they were. Written in batches like every
// import (see BatchedInserts), so a killed import leaves a prefix of the file registered.
namespace TextFileImport {

struct Result
{
    bool ok = false;
    QString error; // why the import stopped, when !ok; the cards before it stay registered
    int inserted = 0;
    int repeated = 0;
    int outsideBank = 0;
    int lastInserted = 0; // 0 when none
};

// Logs only the numbers outside the bank and the closing counts: the panel that runs it shows
// nothing, the command-line tool prints them.
Result run(ValidationRegister &reg, const QString &path, const ImportObserver &observer);

} // namespace TextFileImport
