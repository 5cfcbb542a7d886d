#pragma once

#include "platform/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// A fresh, empty working folder for one test, removed afterwards.
class TestFolder
{
public:
    // A test that makes thousands of durable changes to compare what they say, not to see them
    // survive, can keep its folder in memory, where a sync costs nothing; where the system has no
    // folder in memory it gets one on disk.
    enum class Place
    {
        Disk,
        Memory
    };

    explicit TestFolder(Place place = Place::Disk) : m_dir(templateFor(place))
    {
        QVERIFY2(m_dir.isValid(), "temporary folder");
    }

    WorkingFolder folder() const { return WorkingFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Named after the test program, as the temporary folders of Qt are.
    static QString templateFor(Place place)
    {
        const QString name = QCoreApplication::applicationName() + QStringLiteral("-XXXXXX");
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        if (place == Place::Memory && memory.isDir() && memory.isWritable())
            return QDir(memory.filePath()).filePath(name);
        return QDir::temp().filePath(name);
    }

    QTemporaryDir m_dir;
};
