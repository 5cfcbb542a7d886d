#pragma once

#include "validation/ImportLog.h"
#include "validation/ImportLoop.h"

#include <QString>

#include <memory>
#include <optional>

class ValidationRegister;

// Reading a line of a text file of card numbers without check digits.
namespace TextFileLine {

// The card a line names: a whole number from 1 to 1,000,000, blanks and control characters
// around it not counting. Any other line (empty, text, 0, negative, above the bank) names none.
std::optional<int> card(QStringView line);

} // namespace TextFileLine

// Registers a plain list of card numbers, one per line, without lot or launch, as direct
// validation would; cards registered before are left as they were, and lines that name no card
// are passed over without a word. Written in batches like every import (see BatchedInserts), so
// a killed import leaves a prefix of the file registered.
namespace TextFileImport {

struct Result
{
    bool ok = false;
    QString error; // why the import stopped, when !ok; the cards before it stay registered
    int inserted = 0;
    int repeated = 0;
    int lastInserted = 0; // 0 when none
};

// The cards the file's lines name, in file order; on a worker thread.
ImportFile read(const QString &path, const std::function<bool()> &canceled);

// Logs only the closing counts: the panel that runs it shows nothing, the command-line tool
// prints them.
std::unique_ptr<ImportWriter> writer(ValidationRegister &reg, const ImportObserver &observer);
const Result &resultOf(const ImportWriter &writer);

// The whole import on the calling thread.
Result run(ValidationRegister &reg, const QString &path, const ImportObserver &observer);

} // namespace TextFileImport
