#pragma once

#include "platform/LocalTable.h"
#include "platform/WorkingFolder.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes working tables away from the thread that handles the operator, for tables only this
// program reads back and whose rows can run into the hundreds of thousands: replacing them on the
// spot would hold up the window. Jobs run in the order given; a replacement still waiting is
// dropped when a newer one of the same file comes, since only the latest rows matter.
class BackgroundTableWriter
{
public:
    explicit BackgroundTableWriter(const WorkingFolder &folder);
    // Finishes the work given so far.
    ~BackgroundTableWriter();
    BackgroundTableWriter(const BackgroundTableWriter &) = delete;
    BackgroundTableWriter &operator=(const BackgroundTableWriter &) = delete;

    // The file emptied, given its fields, and filled by fillRows on the writer's thread (which must
    // only read data of its own, copied in).
    void replace(const QString &fileName, const QList<FieldDef> &fields, const QStringList &ordering,
                 std::function<bool(LocalTable::Appender &)> fillRows);
    // The file and its companions removed, after every job given before.
    void remove(const QString &fileName);
    // Returns once every job given so far is done; what failed is said, one message per failure.
    QStringList waitUntilWritten();

private:
    struct Job
    {
        QString fileName;
        QList<FieldDef> fields;
        QStringList ordering;
        std::function<bool(LocalTable::Appender &)> fillRows; // none: remove the file
    };
    void work();
    void run(const Job &job);

    WorkingFolder m_folder;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    QStringList m_failures;
    std::thread m_thread;
};
