#pragma once

#include <QFile>
#include <QString>

// Writes a whole file that nobody may ever find half-written: the bytes go to a file without a
// name (or, where the disk has no such files, a temporary name beside the target), which takes
// the target's name in one step once everything is written. A failure or a kill at any moment
// leaves the target as it was, or missing if it was missing.
//
// For files that no connection holds open while they are replaced: exports, PDFs, small records.
// Never for a table file, whose SQLite locks and journals stay with the file a name used to name.
class SafeSave
{
public:
    enum class Durability
    {
        // On the disk before it takes the name: for files that cannot be made again.
        Synced,
        // Left to the system's own pace: for exports made again at will, where forcing every
        // block to the disk would cost more than writing them.
        Unsynced
    };

    explicit SafeSave(QString target, Durability durability = Durability::Synced);
    // A file never committed goes with its temporary name.
    ~SafeSave();
    SafeSave(const SafeSave &) = delete;
    SafeSave &operator=(const SafeSave &) = delete;

    bool open();
    QIODevice &device() { return m_file; }
    bool write(const char *data, qint64 size);
    // Puts the file in place; false, with errorString(), when anything could not be written.
    bool commit();
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &why);
    bool fail(int error);
    bool giveName(QByteArray *name);
    void discard();

    QString m_target;
    Durability m_durability;
    QFile m_file;
    int m_fd = -1;
    // The temporary name of a file that had one from the start; empty for a file without a name.
    QByteArray m_temporaryName;
    QString m_error;
};

// Puts a complete file (one SQLite has built and closed, say) in the place of another in one
// step, synced. Only for targets no connection holds open.
bool replaceFileAtomically(const QString &completeFile, const QString &target, QString *error);

// The same for a target that does not exist yet, which no connection can hold: refuses, leaving
// both files as they are, when one has appeared under that name.
bool placeNewFile(const QString &completeFile, const QString &target, QString *error);
