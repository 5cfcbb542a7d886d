#include "platform/SafeSave.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString describe(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool syncPath(const QByteArray &path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A rename is durable only once the folder that records it is.
void syncFolderOf(const QString &path)
{
    syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY);
}

// 0 when the file now has the target's name, else why not.
int moveInto(const QByteArray &from, const QByteArray &to, bool replace)
{
    if (replace)
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Network shares cannot refuse an existing name by themselves: looking first leaves only the
    // moment between the look and the rename, in which no other writer of this program runs.
    struct stat existing;
    if (::lstat(to.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool putInPlace(const QString &completeFile, const QString &target, bool replace, QString *error)
{
    const QByteArray from = QFile::encodeName(completeFile);
    if (!syncPath(from, O_RDONLY)) {
        *error = describe(errno);
        return false;
    }
    if (const int failure = moveInto(from, QFile::encodeName(target), replace)) {
        *error = describe(failure);
        return false;
    }
    syncFolderOf(target);
    return true;
}

} // namespace

bool replaceFileAtomically(const QString &completeFile, const QString &target, QString *error)
{
    return putInPlace(completeFile, target, true, error);
}

bool placeNewFile(const QString &completeFile, const QString &target, QString *error)
{
    return putInPlace(completeFile, target, false, error);
}

SafeSave::SafeSave(QString target, Durability durability)
    : m_target(std::move(target)), m_durability(durability)
{
}

SafeSave::~SafeSave()
{
    discard();
}

bool SafeSave::open()
{
    discard();
    // A link keeps linking: what it names is what gets replaced.
    const QFileInfo target(m_target);
    if (target.isSymLink())
        m_target = target.symLinkTarget();
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    // A file without a name: a kill leaves nothing behind for anyone to tidy.
    m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        // Network shares and memory sticks have no such files: a temporary name in the pattern
        // QTemporaryFile uses, locked while it is written so that the start-up's tidying of a
        // killed run's leftovers can tell it is in use.
        m_temporaryName = QFile::encodeName(m_target) + ".XXXXXX";
        m_fd = ::mkostemp(m_temporaryName.data(), O_CLOEXEC);
        if (m_fd < 0) {
            m_temporaryName.clear();
            return fail(errno);
        }
        ::flock(m_fd, LOCK_EX | LOCK_NB);
        // A temporary file is private to its owner; a saved file is for other programs to read.
        ::fchmod(m_fd, 0644);
    }
    // A file replaced keeps the permissions it was given.
    struct stat before;
    if (::stat(QFile::encodeName(m_target).constData(), &before) == 0)
        ::fchmod(m_fd, before.st_mode & 07777);
    if (!m_file.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return fail(m_file.errorString());
    return true;
}

bool SafeSave::write(const char *data, qint64 size)
{
    return m_file.write(data, size) == size || fail(m_file.errorString());
}

bool SafeSave::commit()
{
    if (m_fd < 0)
        return false;
    // The last block still sits in the buffer: a full disk shows here, before the name is given.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (m_durability == Durability::Synced && ::fdatasync(m_fd) != 0)
        return fail(errno);
    QByteArray name = m_temporaryName;
    if (name.isEmpty() && !giveName(&name))
        return false;
    m_temporaryName = name; // removed again if it cannot take the target's place
    if (const int failure = moveInto(name, QFile::encodeName(m_target), true))
        return fail(failure);
    m_temporaryName.clear();
    if (m_durability == Durability::Synced)
        syncFolderOf(m_target);
    discard();
    return true;
}

// A file without a name cannot be renamed over the target: it gets a fresh name beside it first.
bool SafeSave::giveName(QByteArray *name)
{
    static std::atomic<quint64> made{0};
    const QByteArray open = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint64 unique = (quint64(::getpid()) << 24) + made++;
        const QByteArray candidate =
            QFile::encodeName(m_target) + '.' + QByteArray::number(unique, 36).right(6);
        if (::linkat(AT_FDCWD, open.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) == 0) {
            *name = candidate;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

void SafeSave::discard()
{
    m_file.close();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporaryName.isEmpty())
        ::unlink(m_temporaryName.constData());
    m_temporaryName.clear();
}

bool SafeSave::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool SafeSave::fail(int error)
{
    return fail(describe(error));
}
