#include "shell/RunningCopyLock.h"

#include "platform/WorkingFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <optional>
#include <signal.h>

namespace {

// A copy writes its name into the lock the moment it creates it; a lock still unreadable after
// this long was left half-written by a copy that is gone.
constexpr qint64 kWritingTimeMs = 2000;

QString unusableLock(const QString &path)
{
    return QStringLiteral("A trava %1, que impede duas cópias do programa na mesma pasta, não pôde ser "
                          "obtida. Verifique se ela é um arquivo comum que o programa pode apagar e gravar.")
        .arg(path);
}

QString folderNotWritable(const QString &folder)
{
    return QStringLiteral("A pasta de trabalho %1 não pode ser gravada (é somente para leitura). O programa "
                          "guarda nela as cartelas validadas e o sorteio: permita a gravação na pasta, ou "
                          "indique outra pasta em QUINARA_HOME.")
        .arg(folder);
}

QString cannotRemove(const QString &path)
{
    return QStringLiteral("A trava %1 foi deixada por uma cópia do programa que já terminou, mas não "
                          "pôde ser apagada. Apague esse arquivo (ou permita a gravação na pasta) e "
                          "inicie o programa de novo.")
        .arg(path);
}

} // namespace

// What the lock says of the copy that wrote it, line by line as QLockFile writes it: process id,
// program name, computer name, the computer's id and the id of its current boot.
struct RunningCopyLock::Owner
{
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray hostId;
    QByteArray bootId;

    static std::optional<Owner> read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto line = [&file] { return file.readLine().trimmed(); };
        Owner owner;
        bool number = false;
        owner.pid = line().toLongLong(&number);
        owner.program = QString::fromUtf8(line());
        owner.host = QString::fromUtf8(line());
        owner.hostId = line();
        owner.bootId = line();
        if (!number || owner.pid <= 0)
            return std::nullopt;
        return owner;
    }

    // The computer's id decides when both sides know it: a renamed computer is still this one.
    bool onThisHost() const
    {
        const QByteArray ourId = QSysInfo::machineUniqueId();
        if (!hostId.isEmpty() && !ourId.isEmpty())
            return hostId == ourId;
        return host.isEmpty() || host == QSysInfo::machineHostName();
    }

    bool running() const
    {
        if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId())
            return false; // written before the computer last started
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return false;
        // The id may have gone to another program since. A program updated while it runs shows
        // its old file as deleted, and is still the same copy.
        QString now =
            QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName();
        const QLatin1String deleted(" (deleted)");
        if (now.endsWith(deleted))
            now.chop(deleted.size());
        return now.isEmpty() || program.isEmpty() || now == program;
    }
};

RunningCopyLock::RunningCopyLock(const WorkingFolder &folder)
    : m_path(folder.resolve("quinara.lock")), m_lock(m_path)
{
    // Never stale by age: only a lock whose process has gone is taken over.
    m_lock.setStaleLockTime(0);
}

RunningCopyLock::Outcome RunningCopyLock::acquire()
{
    if (m_lock.tryLock(0))
        return Outcome::Acquired;
    if (m_lock.error() == QLockFile::LockFailedError)
        return judgeHeldLock();
    const QString folder = QFileInfo(m_path).absolutePath();
    m_error = QFileInfo(folder).isWritable() ? unusableLock(m_path) : folderNotWritable(folder);
    return Outcome::Unusable;
}

// QLockFile already took over the lock of a copy of this computer that is gone, when it could
// remove it; what is left here is a live copy, a lock of another computer, a lock being written,
// or a leftover that would not go.
RunningCopyLock::Outcome RunningCopyLock::judgeHeldLock()
{
    const std::optional<Owner> owner = Owner::read(m_path);
    if (!owner)
        return beingWritten() ? Outcome::HeldByRunningCopy : replaceLeftover();
    if (!owner->onThisHost()) {
        m_ownerHost = owner->host.isEmpty() ? QString::fromLatin1(owner->hostId) : owner->host;
        return Outcome::HeldOnAnotherHost;
    }
    return owner->running() ? Outcome::HeldByRunningCopy : replaceLeftover();
}

bool RunningCopyLock::beingWritten() const
{
    const QFileInfo file(m_path);
    return file.isFile() && file.lastModified().msecsTo(QDateTime::currentDateTime()) <= kWritingTimeMs;
}

RunningCopyLock::Outcome RunningCopyLock::replaceLeftover()
{
    if (m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        return Outcome::Acquired;
    m_error = QFileInfo(m_path).isFile() ? cannotRemove(m_path) : unusableLock(m_path);
    return Outcome::Unusable;
}

RunningCopyLock::Outcome RunningCopyLock::takeOver()
{
    if (m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        return Outcome::Acquired;
    m_error = QStringLiteral("A trava %1, deixada pelo computador \"%2\", não pôde ser apagada. Apague esse "
                             "arquivo (ou permita a gravação na pasta) e inicie o programa de novo.")
                  .arg(m_path, m_ownerHost);
    return Outcome::Unusable;
}
