#pragma once

#include <QString>
#include <QTemporaryFile>

// One CARTGRAF file on its way to the disk. The lines go to a temporary file beside it, which takes
// the file's name only once it is complete, so that a failure (folder not writable, disk full)
// never leaves a half-written file under the name; an older file of that name stays as it was.
//
// Not QSaveFile: it forces every file onto the disk before renaming, which for an export of the
// whole bank takes longer than writing it. The files are recreated at will from the card bank;
// what matters is that a file seen under its name is whole.
class CartgrafFile
{
public:
    explicit CartgrafFile(const QString &path);

    bool open();
    bool write(const char *data, qint64 size);
    // Puts the file in place; false (and the temporary file removed) when any write failed.
    bool commit();

    // Why the file could not be written, naming it.
    QString failure() const;

private:
    bool fail(const QString &reason);

    QString m_path;
    QTemporaryFile m_file;
    QString m_reason;
};
