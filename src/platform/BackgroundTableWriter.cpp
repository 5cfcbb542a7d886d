/*
 * Runs table writes on one worker thread, started in the constructor. replace and remove queue a
 * Job under m_mutex and wake the worker through m_changed. work takes jobs from the front one at a
 * time and runs each with the lock released, then stores its ticket in m_doneUpTo.
 * waitUntilWritten sleeps on the same condition until the queue is empty and nothing is running,
 * then hands back the gathered failures. The destructor lets the worker drain the queue before
 * joining it.
 */
#include "platform/BackgroundTableWriter.h"

BackgroundTableWriter::BackgroundTableWriter(const WorkingFolder &folder)
    : m_folder(folder), m_thread([this] { work(); })
{
}

BackgroundTableWriter::~BackgroundTableWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

BackgroundTableWriter::Ticket
BackgroundTableWriter::replace(const QString &fileName, const QList<FieldDef> &fields,
                               const QStringList &ordering,
                               std::function<bool(LocalTable::Appender &)> fillRows)
{
    Ticket ticket;
    {
        std::lock_guard lock(m_mutex);
        // Only a waiting replacement at the end of the queue may go: a removal before it must
        // keep its place.
        if (!m_jobs.empty() && m_jobs.back().fileName == fileName && m_jobs.back().fillRows)
            m_jobs.pop_back();
        // Tickets rise by one per job, dropped ones included. A dropped job's ticket is lower than
        // its replacement's, so isDone turns true for it once the replacement is done.
        ticket = ++m_lastGiven;
        m_jobs.push_back({ticket, fileName, fields, ordering, std::move(fillRows)});
    }
    m_changed.notify_all();
    return ticket;
}

void BackgroundTableWriter::remove(const QString &fileName)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({++m_lastGiven, fileName, {}, {}, {}});
    }
    m_changed.notify_all();
}

QStringList BackgroundTableWriter::waitUntilWritten()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    return std::exchange(m_failures, {});
}

void BackgroundTableWriter::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // When stopping, the loop leaves only after the queue is empty, so the destructor waits
        // for every job.
        if (m_jobs.empty())
            return; // stopping, with nothing left to write
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        run(job);
        // Stored before the lock is retaken, because isDone reads it without the lock.
        m_doneUpTo.store(job.ticket, std::memory_order_release);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void BackgroundTableWriter::run(const Job &job)
{
    LocalTable table(m_folder, job.fileName);
    if (!job.fillRows) {
        if (!table.deleteFile())
            fail(table.errorString()); // names the file
        return;
    }
    table.defineFields(job.fields);
    table.setOrdering(job.ordering);
    bool written = table.recreate();
    if (written) {
        LocalTable::Batch batch(table);
        LocalTable::Appender rows(table);
        written = job.fillRows(rows) && batch.commit();
    }
    // close runs even after a failed write, and its result joins the outcome.
    written = table.close() && written;
    if (!written)
        fail(QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(job.fileName, table.errorString()));
}

void BackgroundTableWriter::fail(const QString &failure)
{
    {
        std::lock_guard lock(m_mutex);
        m_failures << failure;
    }
    emit writeFailed(failure);
}
