#pragma once

#include "platform/SafeSave.h"

#include <QString>

// One CARTGRAF file on its way to the disk: it takes its name only once it is complete, so that
// a failure (folder not writable, disk full) never leaves a half-written file under the name; an
// older file of that name stays as it was.
//
// Not synced before it takes the name: for an export of the whole bank that would take longer
// than writing it. The files are recreated at will from the card bank; what matters is that a
// file seen under its name is whole.
class CartgrafFile
{
public:
    explicit CartgrafFile(const QString &path);

    bool open();
    bool write(const char *data, qint64 size);
    // Puts the file in place; false (and the unfinished file gone) when any write failed.
    bool commit();

    // Why the file could not be written, naming it.
    QString failure() const;

private:
    QString m_path;
    SafeSave m_file;
};
