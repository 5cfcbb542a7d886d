#pragma once

#include "platform/Notice.h"
#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The event's log: an append-only chain of entries in the working folder, each holding the hash
// of the one before, so that an entry changed, removed or moved afterwards shows (README,
// "Registro de auditoria"). The program never deletes or rewrites it.
//
// Each entry is its own synced transaction, committed before append() returns: what the log says
// happened did happen, and an action is never reported done before its entry is on disk. When the
// disk refuses an entry the action still stands (a ball out of a real cage cannot be put back),
// the operator is told at once, and the chain records the gap as soon as it can be written again.
class EventLog : public QObject
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Registro de auditoria");

    explicit EventLog(const WorkingFolder &folder, QObject *parent = nullptr);
    ~EventLog() override;

    // Checks the chain of the current segment and opens it for writing; a broken, foreign, empty
    // or unreadable one is kept as it is and a new segment starts, its first entry naming the
    // break. What the operator must know comes back as notices (none when all is well).
    QList<Notice> open();
    void close();
    bool isOpen() const { return m_db.isOpen(); }
    // The segment being written.
    QString filePath() const { return m_path; }
    QString errorString() const { return m_error; }

    // Adds one entry; true once it is on disk.
    bool append(const char *kind, const QJsonObject &details);

signals:
    // The first entry that could not be written after a run of good ones.
    void writeFailed(const Notice &notice);

private:
    QList<Notice> startSegment(int number, const QJsonObject *breakDetails, const QByteArray &anterior);
    bool prepareStatements();
    bool insert(const char *kind, const QByteArray &dados);
    bool insertEntry(qint64 seq, const char *kind, const QByteArray &dados, const QByteArray &anterior);
    bool writeEntries(const char *kind, const QJsonObject &details);
    void fail(const QString &why);

    WorkingFolder m_folder;
    QString m_path;
    QString m_error;
    SqliteDatabase m_db;
    std::unique_ptr<SqliteStatement> m_last;
    std::unique_ptr<SqliteStatement> m_insert;
    // The entries that could not be written since the last one that was.
    qint64 m_lost = 0;
    QDateTime m_lostSince;
    QString m_lostWhy;
};
