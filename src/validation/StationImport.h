#pragma once

#include "platform/Notice.h"
#include "validation/ImportLog.h"
#include "validation/ImportLoop.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ValidationRegister;
struct CardAuthenticator;

// The import of a validation station's file (Vali99.cds, a table of this program's own format):
// new cards are registered under the station's lot and launch and taken out of the file, so the
// same file can come back later and only what is still in it counts.
//
// The file never loses a row whose card is not yet safe on disk in the register. The cards go in
// the batches of every import (see BatchedInserts); just before a batch's commit, its rows are
// noted in a small journal beside the station file (the station path followed by "-importando");
// after the commit they are deleted from the station file in one transaction, and the journal is
// emptied. A process killed between the register's commit and the station file's finds the journal
// at the next import: the rows it names, still in the file, whose cards the register holds with
// the same lot and launch, leave the station file then, without being counted again.
namespace StationImport {

// What choosing a station file found: the number of rows, or the notice to show.
struct FileCheck
{
    std::optional<Notice> refusal;
    int rows = 0;

    bool ok() const { return !refusal; }
};

// The file must exist, be a sound table with the field CrtP (names compared without regard to case)
// and be writable, as must its folder, since imported rows are deleted from it.
FileCheck checkFile(const QString &path);

// The journal of the batch in flight, beside the station file.
QString journalPath(const QString &stationPath);

struct Result
{
    bool completed = false;
    // Why the import did not run or stopped; the register keeps the batches done before.
    std::optional<Notice> failure;
    int inserted = 0;
    int repeated = 0;
    int outsideBank = 0;
    // Rows of an interrupted import whose cards were registered already.
    int recovered = 0;
};

// Imports the station file into the register. The observer gets the log lines, the rows visited
// out of the file's rows (the percent of the progress bar) and the cards registered after each
// batch; warn gets the warnings about authentication codes, at most one per import.
Result run(const QString &path, ValidationRegister &reg, const CardAuthenticator &authenticator,
           const ImportObserver &observer, const std::function<void(const Notice &)> &warn);

// The same import for an ImportJob: the whole file is read on the worker thread through a
// connection of its own, closed before this import opens the file to take rows out of it.
ImportFile read(const QString &path, const std::function<bool()> &canceled);
std::unique_ptr<ImportWriter> writer(const QString &path, ValidationRegister &reg,
                                     const CardAuthenticator &authenticator, const ImportObserver &observer,
                                     const std::function<void(const Notice &)> &warn);
// The outcome told by a writer made above.
const Result &resultOf(const ImportWriter &writer);

} // namespace StationImport
