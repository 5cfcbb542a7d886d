#include "exports/cartgraf/CartgrafFile.h"

#include <QDir>

CartgrafFile::CartgrafFile(const QString &path) : m_path(path), m_file(path, SafeSave::Durability::Unsynced)
{
}

bool CartgrafFile::open()
{
    return m_file.open();
}

bool CartgrafFile::write(const char *data, qint64 size)
{
    return m_file.write(data, size);
}

bool CartgrafFile::commit()
{
    return m_file.commit();
}

QString CartgrafFile::failure() const
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
        .arg(QDir::toNativeSeparators(m_path), m_file.errorString());
}
