#pragma once

#include "audit/AuditEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

class SqliteDatabase;

// What checking one segment of the event log found. The chain is read in Seq order and stops at
// the first entry that does not follow from the ones before it; everything before that entry is
// whole and can be trusted.
struct ChainCheck
{
    enum class State
    {
        Whole,
        Broken,     // an entry is missing, out of place or altered
        Unreadable, // the file cannot be read as a database (damaged, cut short)
        Foreign,    // a database, but not an event log
        Empty       // a file of no bytes
    };

    State state = State::Whole;
    qint64 entries = 0;  // whole entries before the break (all of them when whole)
    qint64 brokenAt = 0; // the entry where the chain breaks; 0 for problems of the whole file
    QString problem;     // in the operator's words
    QByteArray lastHash = AuditHash::noPrevious(); // the hash of the last whole entry
    AuditEntry first; // the first entry, when it was whole: a later segment's names its forebear

    bool whole() const { return state == State::Whole; }
    // One sentence naming the file, for the operator and the command-line tool.
    QString description(const QString &fileName) const;
};

// One segment of a log checked in its place in the chain.
struct SegmentCheck
{
    QString path;
    ChainCheck chain;
    // A later segment must begin by naming the segment before it and the last whole entry found
    // there; empty when it does (or for the first segment).
    QString linkProblem;

    bool whole() const { return chain.whole() && linkProblem.isEmpty(); }
};

namespace AuditChain {

// Checks a log on an open connection; nothing is written.
ChainCheck check(SqliteDatabase &db);
// Opens the file for reading only (without creating it) and checks it.
ChainCheck checkFile(const QString &path);
// Checks the segments in chain order (AuditLogFile::segments) and how each follows the one before.
QList<SegmentCheck> checkSegments(const QStringList &paths);

} // namespace AuditChain
