/*
 * Makes this process's private working folder on first use and reads and writes files in it by
 * name. folder() builds the WorkingFolder once from makeFolder, which also sets QUINARA_HOME, so
 * the first call to any function here creates the folder. empty() clears it between inputs, and
 * writeFile and readFile resolve names through the same folder.
 */
#include "PrivateFolder.h"

#include "FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace PrivateFolder {

namespace {

QString makeFolder()
{
    const QString shared = QStringLiteral("/dev/shm");
    const QString parent = QFileInfo(shared).isWritable() ? shared : QDir::tempPath();
    // Lives until the process ends normally; a crash leaves the folder for the inspection of
    // what the input made of it.
    static QTemporaryDir dir(parent + QStringLiteral("/quinara-fuzz-XXXXXX"));
    // Without a folder nothing here can work, so the process stops instead of writing elsewhere.
    fuzzCheck(dir.isValid(), "a pasta de trabalho do fuzzing pôde ser criada");
    qputenv("QUINARA_HOME", QFile::encodeName(dir.path()));
    return dir.path();
}

} // namespace

const WorkingFolder &folder()
{
    static const WorkingFolder made(makeFolder());
    return made;
}

void empty()
{
    QDir dir(folder().path());
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A link to a folder is removed as a link, never followed, so clearing never reaches
        // outside the folder.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            dir.remove(entry.fileName());
    }
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(folder().resolve(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray readFile(const QString &name)
{
    QFile file(folder().resolve(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // An empty file can read back as a null array; it becomes an empty one, so null means only
    // that the file was missing.
    return bytes.isNull() ? QByteArray("") : bytes;
}

} // namespace PrivateFolder
