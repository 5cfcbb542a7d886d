#pragma once

#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A fresh, empty working folder for one test, removed afterwards.
class TestFolder
{
public:
    TestFolder() { QVERIFY2(m_dir.isValid(), "temporary folder"); }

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
    QTemporaryDir m_dir;
};
