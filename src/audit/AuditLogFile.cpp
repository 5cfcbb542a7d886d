#include "audit/AuditLogFile.h"

#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace AuditLogFile {

QString segmentName(int n)
{
    // Any n of 1 or less gives the unnumbered name, so 0 and 1 both give Auditoria.cds, and 2
    // gives Auditoria-2.cds.
    return n <= 1 ? QStringLiteral("Auditoria.cds") : QStringLiteral("Auditoria-%1.cds").arg(n);
}

int segmentNumber(const QString &fileName)
{
    // Matched without regard to case, with a number of one to six digits and no leading zero:
    // "Auditoria-02.cds" and "Auditoria-1234567.cds" give 0, and "Auditoria-1.cds" gives 1, the
    // same as Auditoria.cds.
    static const QRegularExpression pattern(QStringLiteral("^auditoria(?:-([1-9][0-9]{0,5}))?\\.cds$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return 0;
    return match.hasCaptured(1) ? std::max(match.captured(1).toInt(), 1) : 1;
}

QStringList segments(const WorkingFolder &folder)
{
    // A map keyed by number orders the segments numerically, so 10 follows 9. emplace keeps the
    // first path listed for a number, so "Auditoria.cds" and "auditoria.cds" yield one segment.
    std::map<int, QString> byNumber;
    const QDir dir(folder.path());
    // Hidden files are listed too, so hiding a segment does not drop it from the chain.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (const int n = segmentNumber(name); n > 0)
            byNumber.emplace(n, dir.filePath(name));
    }
    QStringList paths;
    for (const auto &[n, path] : byNumber)
        paths << path;
    return paths;
}

bool createSchema(SqliteDatabase &db)
{
    const bool made =
        db.exec(QStringLiteral("BEGIN IMMEDIATE;"
                               "PRAGMA application_id=%1;"
                               "PRAGMA user_version=%2;"
                               "CREATE TABLE %3(Seq INTEGER PRIMARY KEY, Hora TEXT NOT NULL, "
                               "Tipo TEXT NOT NULL, Dados TEXT NOT NULL, Anterior TEXT NOT NULL, "
                               "Hash TEXT NOT NULL);"
                               "COMMIT;")
                    .arg(kApplicationId)
                    .arg(kFormatVersion)
                    .arg(QLatin1String(kTable)));
    // A failure inside the transaction undoes it; one before it left nothing to undo.
    if (!made && sqlite3_get_autocommit(db.handle()) == 0)
        db.exec(QStringLiteral("ROLLBACK"));
    return made;
}

bool prepareForWriting(SqliteDatabase &db)
{
    // Write-ahead: one synced write per entry, the cost the ball pays for its log.
    return db.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
           db.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

} // namespace AuditLogFile
