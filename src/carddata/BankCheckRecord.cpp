/*
 * Decides whether a whole check of the card database can be skipped. The constructor stamps the
 * database and its -wal file with stat data, taken without opening either. keyedByCard trusts the
 * record only when its text equals what this stamp would write now and the record is at least two
 * seconds newer than the database. remember re-stamps the file and writes the record through
 * QSaveFile.
 */
#include "carddata/BankCheckRecord.h"

#include "platform/WorkingFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <cstdio>

namespace {

// FAT keeps modification times to two seconds.
constexpr qint64 kCoarsestClockSeconds = 2;
// The record is read up to this many bytes.
constexpr qint64 kLongestRecord = 4096;

struct FileLook
{
    QByteArray text; // empty when the file is not there
    qint64 modifiedSeconds = 0;
};

FileLook look(const QString &path)
{
    struct stat info
    {
    };
    // A file that cannot be stat'ed, such as a missing one, gives empty text, which callers treat
    // as absent.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    char text[160];
    // Device, inode, size, and modification and status-change times to the nanosecond, so any
    // write, copy or touch changes the text.
    std::snprintf(text, sizeof text, "%llu %llu %lld %lld.%09ld %lld.%09ld", (unsigned long long)info.st_dev,
                  (unsigned long long)info.st_ino, (long long)info.st_size, (long long)info.st_mtim.tv_sec,
                  info.st_mtim.tv_nsec, (long long)info.st_ctim.tv_sec, info.st_ctim.tv_nsec);
    return {QByteArray(text), qint64(info.st_mtim.tv_sec)};
}

} // namespace

BankCheckRecord::BankCheckRecord(const WorkingFolder &folder, const QString &databasePath)
    : m_folder(folder), m_databasePath(QFileInfo(databasePath).absoluteFilePath()),
      m_recordPath(folder.resolve(QFileInfo(databasePath).fileName() + QStringLiteral(".conferido")))
{
    const FileLook database = look(m_databasePath);
    if (database.text.isEmpty())
        return;
    // SQLite reads a log beside the file as part of it.
    m_stamp = database.text + " / " + look(m_databasePath + QStringLiteral("-wal")).text;
    m_modifiedSeconds = database.modifiedSeconds;
}

QByteArray BankCheckRecord::recordText(bool keyedByCard) const
{
    return "banco conferido por inteiro\n" + m_databasePath.toUtf8() + '\n' + m_stamp + '\n' +
           (keyedByCard ? "linha n tem a chave n\n" : "linhas sem chave da cartela\n");
}

std::optional<bool> BankCheckRecord::keyedByCard() const
{
    if (m_stamp.isEmpty())
        return std::nullopt;
    const FileLook record = look(m_recordPath);
    // If the database was modified at second 1000, a record modified before second 1002 is
    // ignored.
    if (record.text.isEmpty() || record.modifiedSeconds < m_modifiedSeconds + kCoarsestClockSeconds)
        return std::nullopt;
    QFile file(m_recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(kLongestRecord);
    // An exact match with either wording gives the answer; any other text, including one naming
    // another path or stamp, gives none.
    for (const bool keyed : {true, false}) {
        if (text == recordText(keyed))
            return keyed;
    }
    return std::nullopt;
}

void BankCheckRecord::remember(bool keyedByCard) const
{
    // Nothing is written when an equal trusted record already exists. A fresh look also skips the
    // write when the file changed since construction, because the read being recorded may have
    // seen the older contents.
    if (m_stamp.isEmpty() || this->keyedByCard() == keyedByCard ||
        BankCheckRecord(m_folder, m_databasePath).m_stamp != m_stamp)
        return;
    QSaveFile file(m_recordPath);
    // QSaveFile replaces the record only on commit, so a failed write leaves the old record or
    // none, never a partial one.
    if (file.open(QIODevice::WriteOnly) && file.write(recordText(keyedByCard)) >= 0)
        file.commit();
}
