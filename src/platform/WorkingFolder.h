#pragma once

#include <QString>

// The folder that holds every table file, the card bank sources, the media files and the
// installation settings. Names are matched without regard to case, and a leading "c:" (the
// drive prefix of the names the program has always used) means this folder.
class WorkingFolder
{
public:
    // QUINARA_HOME when set, else ~/Quinara.
    static QString defaultPath();

    explicit WorkingFolder(QString path = defaultPath());

    QString path() const { return m_path; }
    bool ensureExists() const;

    // Absolute path for a file name: "c:ordem.cds" and "ORDEM.CDS" both name the file ordem.cds
    // of this folder, whatever the case of the name on disk. Absolute paths are returned as given.
    QString resolve(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QString m_path;
};
