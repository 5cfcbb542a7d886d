#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

// Reads a text file written on the sales machines line by line: 8-bit Windows-1252 text, lines
// ended by CR LF or LF (a last line may have no end). Only one block of the file and the current
// line are held at a time, so a file of any size costs the same memory.
class TextFileLines
{
public:
    // A line longer than this is refused rather than held: no card list has one, and a file
    // without line ends (a picture, an archive) must not fill the memory.
    static constexpr qsizetype kLongestLine = 64 * 1024 * 1024;
    // Bytes taken from the file at a time. The fuzz target reads with small blocks: its inputs of
    // a few kilobytes then cross blocks, and a large block per input cost more than the reading.
    static constexpr qsizetype kBlockSize = 256 * 1024;

    explicit TextFileLines(const QString &path, qsizetype blockSize = kBlockSize);

    // False, with errorString(), when the path names no readable file (missing, a folder).
    bool open();
    // The next line without its line end; false at the end of the file or on a failure, which
    // errorString() then tells (empty at a plain end).
    bool next(QString *line);
    QString errorString() const { return m_error; }

    // How far the reading has come, for progress: bytes taken from the file, and its size.
    qint64 bytesRead() const { return m_consumed; }
    qint64 size() const { return m_size; }
    // SHA-256 of the bytes read so far, in hex: the whole file's once every line was read.
    QString sha256() const { return QString::fromLatin1(m_sha.resultView().toByteArray().toHex()); }

    // Windows-1252 to Unicode, for text of the same origin that did not come through a file.
    static QString decode(QByteArrayView bytes);

private:
    bool fill();
    bool fail(const QString &message);

    QFile m_file;
    QCryptographicHash m_sha{QCryptographicHash::Sha256};
    qsizetype m_blockSize;
    QByteArray m_block;
    qsizetype m_at = 0;
    QByteArray m_pending; // the start of a line that runs past the block
    qint64 m_consumed = 0;
    qint64 m_size = 0;
    bool m_atEnd = false;
    QString m_error;
};
