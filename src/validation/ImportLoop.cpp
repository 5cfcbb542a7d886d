/*
 * Drives an ImportReader and an ImportWriter in two ways. ImportLoop::run does begin, read,
 * prepare, the turns and finish in one go on the calling thread. ImportJob runs the same steps as
 * phases Reading, Writing and Done: it reads on a worker thread through QtConcurrent and writes
 * one turn per queued call, so the window's events run between turns. Both use writeTurn, which
 * hands at most kRowsPerTurn rows to the writer and then commits them with endTurn.
 */
#include "validation/ImportLoop.h"

#include "validation/BatchedInserts.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Rows registered in one turn of the window's event loop: one batch of new cards at most, so that
// the commits are as few as ever.
constexpr size_t kRowsPerTurn = BatchedInserts::kBatchCards;

int percentOf(qint64 done, qint64 rows)
{
    // With 1000 rows the percent changes every 10 rows, so writeTurn reports progress 100 times.
    return rows > 0 ? int(done * 100 / rows) : 100;
}

// The rows of one turn from `next` on, and their commit; progress each time the percent changes.
bool writeTurn(const ImportFile &file, ImportWriter &writer, size_t &next,
               const std::function<void(qint64, qint64)> &progress)
{
    const qint64 rows = qint64(file.rows.size());
    // `last` is fixed when the turn starts; `next` belongs to the caller, so the following turn
    // resumes there, and a failed take leaves it at the failing row.
    for (const size_t last = std::min(file.rows.size(), next + kRowsPerTurn); next < last; ++next) {
        if (!writer.take(file.rows[next]))
            return false;
        if (progress && percentOf(qint64(next) + 1, rows) != percentOf(qint64(next), rows))
            progress(qint64(next) + 1, rows);
    }
    // Reached only when every row of the turn was taken.
    return writer.endTurn();
}

} // namespace

namespace ImportLoop {

bool run(const ImportReader &reader, ImportWriter &writer,
         const std::function<void(qint64, qint64)> &progress)
{
    if (!writer.begin())
        return false;
    // The reader is never told to cancel here.
    const ImportFile file = reader([] { return false; });
    if (!writer.prepare(file))
        return false;
    size_t next = 0;
    // A file with no rows skips the turns and goes straight to finish.
    while (next < file.rows.size()) {
        if (!writeTurn(file, writer, next, progress))
            return false;
    }
    return writer.finish(file);
}

} // namespace ImportLoop

ImportJob::ImportJob(ImportReader reader, std::unique_ptr<ImportWriter> writer, QObject *parent)
    : QObject(parent), m_reader(std::move(reader)), m_writer(std::move(writer))
{
    connect(&m_reading, &QFutureWatcher<ImportFile>::finished, this, &ImportJob::fileRead);
}

ImportJob::~ImportJob()
{
    // Blocked so that end(), called by cancel, emits no finished during destruction.
    blockSignals(true); // whoever listened is going too
    cancel();
}

void ImportJob::start()
{
    // The writer's finish is not called. finished is queued, so it arrives after start() has
    // returned, with the phase already Done.
    if (!m_writer->begin()) {
        m_phase = Phase::Done;
        QMetaObject::invokeMethod(this, &ImportJob::finished, Qt::QueuedConnection);
        return;
    }
    m_phase = Phase::Reading;
    emit progress(0, 0);
    // The reader is copied into the task, and its canceled callback polls the promise, which
    // m_reading.cancel() marks as canceled.
    m_reading.setFuture(QtConcurrent::run([reader = m_reader](QPromise<ImportFile> &promise) {
        promise.addResult(reader([&promise] { return promise.isCanceled(); }));
    }));
}

void ImportJob::fileRead()
{
    // When the watcher reports after cancel() has ended the job, the phase is no longer Reading
    // and the result is dropped.
    if (m_phase != Phase::Reading)
        return;
    m_file = m_reading.future().takeResult();
    m_phase = Phase::Writing;
    // A failed prepare ends the job without calling finish.
    if (!m_writer->prepare(m_file)) {
        end();
        return;
    }
    writeSome();
}

void ImportJob::writeSome()
{
    // A queued turn that arrives after a cancel finds the phase Done and does nothing.
    if (m_phase != Phase::Writing)
        return;
    if (!writeTurn(m_file, *m_writer, m_next,
                   [this](qint64 done, qint64 rows) { emit progress(done, rows); })) {
        end();
        return;
    }
    if (m_next < m_file.rows.size()) {
        // Queued so the window's events run before the next turn.
        QMetaObject::invokeMethod(this, &ImportJob::writeSome, Qt::QueuedConnection);
        return;
    }
    m_writer->finish(m_file);
    end();
}

void ImportJob::cancel()
{
    if (!isRunning())
        return;
    if (m_phase == Phase::Reading) {
        m_reading.cancel();
        // Blocks the register's thread until the reader returns.
        m_reading.waitForFinished(); // the reader gives up at its next look
    }
    m_writer->cancel();
    end();
}

void ImportJob::end()
{
    m_phase = Phase::Done;
    // Frees the rows once the job is over.
    m_file = {};
    emit finished();
}
