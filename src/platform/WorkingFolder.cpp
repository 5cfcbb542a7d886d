/*
 * Holds the folder where named files are looked up and turns the names the operator types into
 * paths inside it. An environment variable can move the default folder. A drive prefix is dropped
 * and backslashes become slashes. A bare name matches an existing entry whatever its case.
 */
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFileInfo>

QString WorkingFolder::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUINARA_HOME");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(QDir(fromEnvironment).absolutePath());
    // Without the variable, a folder of that name in the home folder.
    return QDir::home().filePath(QStringLiteral("Quinara"));
}

WorkingFolder::WorkingFolder(QString path) : m_path(QDir::cleanPath(std::move(path))) {}

bool WorkingFolder::ensureExists() const
{
    return QDir().mkpath(m_path);
}

QString WorkingFolder::resolve(const QString &name) const
{
    QString relative = name.trimmed();
    // A leading drive letter is dropped: "c:Dados.cds" is looked up as "Dados.cds".
    if (relative.startsWith(QLatin1String("c:"), Qt::CaseInsensitive))
        relative = relative.mid(2);
    if (QDir::isAbsolutePath(relative))
        return relative;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));

    const QDir dir(m_path);
    // For a bare name, an existing entry whose name differs only in case is used with its real
    // spelling: "dados.cds" finds "DADOS.CDS".
    if (!relative.contains(QLatin1Char('/'))) {
        const QStringList entries =
            dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &entry : entries) {
            if (entry.compare(relative, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
    }
    // With no match, or a name with folders, the path is taken as written under the folder.
    return dir.filePath(relative);
}

bool WorkingFolder::exists(const QString &name) const
{
    return QFileInfo::exists(resolve(name));
}
