#pragma once

#include "platform/LocalTable.h"
#include "platform/WorkingFolder.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes working tables away from the thread that handles the operator, for tables only this
// program reads back and whose rows can run into the hundreds of thousands: replacing them on the
// spot would hold up the window. Jobs run in the order given; a replacement still waiting is
// dropped when a newer one of the same file comes, since only the latest rows matter.
class BackgroundTableWriter : public QObject
{
    Q_OBJECT

public:
    // Names a job given, in the order given: a job is done once every job up to it is.
    using Ticket = quint64;

    explicit BackgroundTableWriter(const WorkingFolder &folder);
    // Finishes the work given so far.
    ~BackgroundTableWriter();
    BackgroundTableWriter(const BackgroundTableWriter &) = delete;
    BackgroundTableWriter &operator=(const BackgroundTableWriter &) = delete;

    // The file emptied, given its fields, and filled by fillRows on the writer's thread. What
    // fillRows reads must not change until isDone() says so for the ticket returned.
    Ticket replace(const QString &fileName, const QList<FieldDef> &fields, const QStringList &ordering,
                   std::function<bool(LocalTable::Appender &)> fillRows);
    // The file and its companions removed, after every job given before.
    void remove(const QString &fileName);
    // Whether the job is done (or dropped for a newer one that is done): what it read is free again.
    bool isDone(Ticket ticket) const { return ticket <= m_doneUpTo.load(std::memory_order_acquire); }
    // Returns once every job given so far is done; what failed is said, one message per failure,
    // whether or not writeFailed() said it before.
    QStringList waitUntilWritten();

signals:
    // A file could not be written, said as it happens (from the writer's thread) so that the
    // operator learns of it during the draw, not at the end.
    void writeFailed(const QString &message);

private:
    struct Job
    {
        Ticket ticket;
        QString fileName;
        QList<FieldDef> fields;
        QStringList ordering;
        std::function<bool(LocalTable::Appender &)> fillRows; // none: remove the file
    };
    void work();
    void run(const Job &job);
    void fail(const QString &failure);

    WorkingFolder m_folder;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    Ticket m_lastGiven = 0;
    std::atomic<Ticket> m_doneUpTo = 0;
    QStringList m_failures;
    std::thread m_thread;
};
