#pragma once

#include "platform/Notice.h"

#include <QString>

#include <functional>
#include <optional>

class QTextStream;
class ValidationRegister;
struct CardAuthenticator;

// The import of a validation station's file (Vali99.cds, a table of this program's own format):
// its new cards reach the register with the station's lot and launch, and leave the station file,
// so that the file can be imported again later without doubles.
//
// A row leaves the station file only once its card is durably in the register. The rows go in
// batches: the batch is first noted in a small journal beside the station file (the station path
// followed by "-importando"), then registered in one transaction, then deleted from the station
// file in one transaction, and the journal is emptied. A process killed between the register's
// commit and the station's finds the journal at the next import: the rows it names whose cards
// the register holds with the same lot and launch leave the station file then, without being
// counted again.
namespace StationImport {

inline constexpr int kDefaultBatchRows = 1000;

// What choosing a station file found: the number of rows, or the notice to show.
struct FileCheck
{
    std::optional<Notice> refusal;
    int rows = 0;

    bool ok() const { return !refusal; }
};

// The file must exist, be a table with the field CrtP (names compared without regard to case)
// and be writable, since imported rows are deleted from it.
FileCheck checkFile(const QString &path);

// The journal of the batch in flight, beside the station file.
QString journalPath(const QString &stationPath);

struct Options
{
    // The percent of rows visited (0 to 100), when it changes and every few hundred rows, so that
    // a window can repaint.
    std::function<void(int percent)> progress;
    // The warnings about codes, at most one per import.
    std::function<void(const Notice &)> warn;
    // Between the register's commit of a batch and the station file's: where a crash leaves the
    // two apart. Tests stop the process here.
    std::function<void()> afterBatchRegistered;
    int batchRows = kDefaultBatchRows;
};

struct Result
{
    bool completed = false;
    // Why the import did not run or stopped; the register keeps the batches done before.
    std::optional<Notice> failure;
    int inserted = 0;
    int repeated = 0;
    int outOfRange = 0;
    // Rows of an interrupted import whose cards were registered already.
    int recovered = 0;
};

// Imports the station file into the register, writing the log lines to log.
Result run(const QString &path, ValidationRegister &reg, const CardAuthenticator &authenticator,
           QTextStream &log, const Options &options = {});

// The value of a Lote or Lan text: 0 when empty or not a whole number that fits.
int lotOrLaunch(const QString &text);

} // namespace StationImport
