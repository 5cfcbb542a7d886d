#include "exports/cartgraf/CartgrafFile.h"

#include <QDir>

#include <sys/file.h>

#include <filesystem>
#include <system_error>

CartgrafFile::CartgrafFile(const QString &path) : m_path(path), m_file(path + QStringLiteral(".XXXXXX")) {}

bool CartgrafFile::open()
{
    if (!m_file.open())
        return fail(m_file.errorString());
    // Marks the temporary file as in use: the window's start-up removes only those nobody locks.
    ::flock(m_file.handle(), LOCK_EX | LOCK_NB);
    // A temporary file is private to its owner; the export is for other programs to read.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    return true;
}

bool CartgrafFile::write(const char *data, qint64 size)
{
    return m_file.write(data, size) == size || fail(m_file.errorString());
}

bool CartgrafFile::commit()
{
    // The last block still sits in the buffer: a full disk shows here, before the name is given.
    if (!m_file.flush())
        return fail(m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());

    // rename() replaces an older file of the name in one step: a reader sees the old file or the
    // new one, never a mixture.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_file.fileName()).toStdString(),
                            QFile::encodeName(m_path).toStdString(), error);
    if (error)
        return fail(QString::fromLocal8Bit(error.message()));
    m_file.setAutoRemove(false);
    return true;
}

QString CartgrafFile::failure() const
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
        .arg(QDir::toNativeSeparators(m_path), m_reason);
}

bool CartgrafFile::fail(const QString &reason)
{
    m_reason = reason;
    return false;
}
