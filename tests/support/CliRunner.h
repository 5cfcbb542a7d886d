#pragma once

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

// Runs build/quinara-cli as a user would, with its working folder, home and configuration folders
// all inside one test folder, so that whatever it writes stays where the test can look at it.
struct CliRun
{
    int status = -1;
    QString out;
    QString err;

    // The "campo: valor" lines of the output.
    QMap<QString, QString> fields() const
    {
        QMap<QString, QString> fields;
        for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            if (colon > 0)
                fields.insert(line.left(colon), line.mid(colon + 2));
        }
        return fields;
    }
};

inline CliRun runCli(const QString &folder, const QStringList &arguments, const QByteArray &input = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUINARA_HOME"), folder);
    environment.insert(QStringLiteral("HOME"), QDir(folder).filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(folder).filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(folder).filePath(QStringLiteral("data")));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(QUINARA_CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
