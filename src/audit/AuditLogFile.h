#pragma once

#include <QString>
#include <QStringList>

class SqliteDatabase;
class WorkingFolder;

// Where the event log lives and how its file is laid out. The log is a chain of segments in the
// working folder: Auditoria.cds, then Auditoria-2.cds, Auditoria-3.cds... A new segment begins
// only when the one before it was found broken, so that the broken file stays exactly as it was
// found for whoever must look at it; the new segment's first entry names it.
namespace AuditLogFile {

inline constexpr char kTable[] = "Auditoria";
// Marks the file as this program's event log (PRAGMA application_id), so a foreign database that
// happens to carry the name is told apart from a damaged log.
inline constexpr int kApplicationId = 0x51415544;
inline constexpr int kFormatVersion = 1;

// The name of segment n (1 is Auditoria.cds).
QString segmentName(int n);
// The segment number of a file name, 0 when the name is no segment's.
int segmentNumber(const QString &fileName);
// The segments present in the folder, in chain order (file paths).
QStringList segments(const WorkingFolder &folder);

// Makes an empty log in a database just created: the table and the marks, in one transaction.
bool createSchema(SqliteDatabase &db);
// The log's own settings on a connection that writes: each commit synced before it returns.
bool prepareForWriting(SqliteDatabase &db);

} // namespace AuditLogFile
