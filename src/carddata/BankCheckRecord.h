#pragma once

#include "platform/WorkingFolder.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the last whole read of the bank database found, kept as a small file in the working folder
// (banco1mi.db.conferido), so that a command that shows a few cards reads just their rows instead
// of 59 MB to learn again that the file is whole. Losing the record costs one whole read, nothing
// else; a record cut short by a kill matches no file.
//
// The record names the file by what the file system says of it, taken without opening it: device,
// inode, size, modification and status-change times, and the same of a write-ahead log beside it.
// Any write to the file, a copy over it or a touch changes one of them; the record then no longer
// applies, and the next reader reads the whole file again. A record written within two seconds of
// the file's last change is not trusted: a change in that same tick of a coarse clock would leave
// the times as they were.
class BankCheckRecord
{
public:
    // Looks at the database file as it is now.
    BankCheckRecord(const WorkingFolder &folder, const QString &databasePath);

    // Whether row n of the table has the key n (so card n is found by key); nothing when the last
    // whole read was not of this file as it is now.
    std::optional<bool> keyedByCard() const;

    // Records a whole read that succeeded since construction, unless the file changed meanwhile
    // or the same trusted record is there already. In a folder that cannot be written the file is
    // read whole each time, as without a record.
    void remember(bool keyedByCard) const;

private:
    QByteArray recordText(bool keyedByCard) const;

    WorkingFolder m_folder;
    QString m_databasePath;
    QString m_recordPath;
    QByteArray m_stamp; // empty when the file cannot be looked at
    qint64 m_modifiedSeconds = 0;
};
