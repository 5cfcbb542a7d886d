#include "audit/ProgramFingerprint.h"

#include "manual/ProgramIdentity.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

QJsonObject programFingerprint()
{
    const QString path = QCoreApplication::applicationFilePath();
    QFile executable(path);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    const bool read = executable.open(QIODevice::ReadOnly) && sha.addData(&executable);
    return {{QStringLiteral("versao"), QLatin1String(kProgramVersion)},
            {QStringLiteral("executavel"), path},
            {QStringLiteral("sha256"), read ? QString::fromLatin1(sha.result().toHex()) : QString()}};
}
