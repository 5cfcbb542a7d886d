#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One row of an import's file as read, before the register is asked about it. The imports differ
// in what a row holds; each uses the fields its file has.
struct ImportRow
{
    int card = 0; // 0 when the row names no card of the bank; `text` then has it as written
    int lote = 0; // a station's row: the lot and launch it was sold under
    int lan = 0;
    qint64 rowId = 0; // a station's row: its place in the station file
    QChar checkDigit; // a CSV field: the check digit as written
    QString text;     // the number of a row naming no card; a station's authentication code
};

// What reading a file found: its rows in file order, and why reading stopped short.
struct ImportFile
{
    bool opened = false;  // false: nothing was read, and `error` says why
    QString error;        // reading stopped there; the rows before it count
    QString errorCaption; // when the error is not about the import as a whole, but the file's kind
    std::vector<ImportRow> rows;
    // For the event log: the file, and the SHA-256 of what was read of it (hex).
    QString path;
    QString sha256;
};

// Reads a whole file, on a worker thread: it touches neither the register nor any window. It
// asks `canceled` now and then, and gives up at once when told to.
using ImportReader = std::function<ImportFile(const std::function<bool()> &canceled)>;

// Registers the rows of a file, on the register's thread: the judging of each row, the batches,
// the log. Each import is one of these and one reader; the loop that drives them is shared.
class ImportWriter
{
public:
    virtual ~ImportWriter() = default;
    // Before the file is read; false stops the import before anything is written.
    virtual bool begin() { return true; }
    // The file has been read, and lives until finish(): false stops the import, nothing written.
    virtual bool prepare(const ImportFile &file) = 0;
    // One row, in file order; false stops the import, the writer having noted why.
    virtual bool take(const ImportRow &row) = 0;
    // Commits the batch under way, before the window's events run again: no transaction of the
    // register stays open while another part of the program may write to it. False stops the import.
    virtual bool endTurn() = 0;
    // After the last row: the last batch and the closing lines. False when the import failed.
    virtual bool finish(const ImportFile &file) = 0;
    // The operator stops the import (or the program closes) before its end: the batch under way
    // is undone, and every batch already committed stays registered.
    virtual void cancel() = 0;
};

namespace ImportLoop {

// Runs an import to its end on the calling thread (the command-line tool's way); progress is told
// rows done out of the file's rows, each time the percent changes.
bool run(const ImportReader &reader, ImportWriter &writer,
         const std::function<void(qint64 done, qint64 rows)> &progress = {});

} // namespace ImportLoop

// Runs an import while the window goes on: the file is read on a worker thread, then its rows are
// registered a few thousand at a time between the window's events, on the register's own thread,
// so nothing else ever touches the register at the same time. cancel() stops it cleanly.
class ImportJob : public QObject
{
    Q_OBJECT

public:
    ImportJob(ImportReader reader, std::unique_ptr<ImportWriter> writer, QObject *parent = nullptr);
    ~ImportJob() override; // cancels an import under way

    void start();
    // Stops the import under way: reading is abandoned, or the batch under way is undone. The
    // writer's result says it was cancelled; finished() follows at once.
    void cancel();
    bool isRunning() const { return m_phase == Phase::Reading || m_phase == Phase::Writing; }
    ImportWriter &writer() const { return *m_writer; }

signals:
    // While reading, rows is 0: how far the file has been read is not known.
    void progress(qint64 done, qint64 rows);
    void finished();

private:
    enum class Phase
    {
        Idle,
        Reading,
        Writing,
        Done
    };
    void fileRead();
    void writeSome();
    void end();

    ImportReader m_reader;
    std::unique_ptr<ImportWriter> m_writer;
    QFutureWatcher<ImportFile> m_reading;
    ImportFile m_file;
    size_t m_next = 0;
    Phase m_phase = Phase::Idle;
};
