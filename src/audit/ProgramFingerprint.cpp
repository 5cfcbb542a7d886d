/*
 * Builds, once per process, the versao, executavel and sha256 fields describing the running
 * program, hashing its executable file; each call returns the cached object.
 */
#include "audit/ProgramFingerprint.h"

#include "manual/ProgramIdentity.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

namespace {

QJsonObject readFingerprint()
{
    const QString path = QCoreApplication::applicationFilePath();
    QFile executable(path);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // If opening or reading fails, sha256 is an empty string rather than a partial digest.
    const bool read = executable.open(QIODevice::ReadOnly) && sha.addData(&executable);
    return {{QStringLiteral("versao"), QLatin1String(kProgramVersion)},
            {QStringLiteral("executavel"), path},
            {QStringLiteral("sha256"), read ? QString::fromLatin1(sha.result().toHex()) : QString()}};
}

} // namespace

// The executable does not change while it runs: it is read once per process.
QJsonObject programFingerprint()
{
    // A function-local static is initialised on the first call only, even when calls come from
    // several threads.
    static const QJsonObject fingerprint = readFingerprint();
    return fingerprint;
}
