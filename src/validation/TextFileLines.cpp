/*
 * Reads a Windows-1252 text file line by line. open checks the path and opens the file. next
 * builds each line from fixed-size blocks pulled in by fill, carrying the start of a line across
 * blocks in m_pending. Every block is hashed as it is read, and the bytes consumed are counted for
 * progress. fail sets the error and the end flag, so every later next returns false.
 */
#include "validation/TextFileLines.h"

#include "platform/TableFileGuard.h"

#include <QFileInfo>

#include <array>

namespace {

// Where Windows-1252 differs from Latin-1: the characters it puts at 0x80 to 0x9F. The five codes
// it leaves unassigned keep their Latin-1 control characters, so no byte is ever lost.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// One UTF-16 unit comes out per byte, so the string is sized to the input up front. Bytes outside
// 0x80 to 0x9F keep their own value, as in Latin-1; bytes inside that range go through the table.
QString TextFileLines::decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
    }
    return text;
}

TextFileLines::TextFileLines(const QString &path, qsizetype blockSize) : m_file(path), m_blockSize(blockSize)
{
}

bool TextFileLines::fail(const QString &message)
{
    m_error = message;
    m_atEnd = true;
    return false;
}

bool TextFileLines::open()
{
    const QString path = m_file.fileName();
    const QFileInfo info(path);
    // A path of blanks only is refused as no path at all.
    if (path.trimmed().isEmpty())
        return fail(QStringLiteral("Nenhum arquivo foi indicado."));
    if (!info.exists())
        return fail(QStringLiteral("O arquivo %1 não foi encontrado.").arg(path));
    if (info.isDir())
        return fail(QStringLiteral("%1 é uma pasta, não um arquivo.").arg(path));
    // The register's own table files are refused, even though they could be opened as bytes.
    if (namesTableFile(path))
        return fail(QStringLiteral("%1 é uma tabela do sistema, não um arquivo de texto.").arg(path));
    if (!m_file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("O arquivo %1 não pôde ser aberto: %2").arg(path, m_file.errorString()));
    // The size is recorded for progress, alongside bytesRead.
    m_size = m_file.size();
    return true;
}

// The next block of the file; false at the end or on a read failure.
bool TextFileLines::fill()
{
    // The block is sized for a full read, then cut to what was read. At the end of the file read
    // returns 0, which gives false with no error.
    m_block.resize(m_blockSize);
    const qint64 read = m_file.read(m_block.data(), m_blockSize);
    if (read < 0)
        return fail(QStringLiteral("O arquivo %1 não pôde ser lido: %2")
                        .arg(m_file.fileName(), m_file.errorString()));
    m_block.resize(read);
    m_sha.addData(m_block);
    m_at = 0;
    return read > 0;
}

bool TextFileLines::next(QString *line)
{
    if (m_atEnd || !m_file.isOpen())
        return false;
    m_pending.clear();
    for (;;) {
        // When no block is left and there is no error, a non-empty m_pending is a last line
        // without a line end, and it is returned.
        if (m_at >= m_block.size() && !fill()) {
            if (!m_error.isEmpty() || m_pending.isEmpty()) {
                m_atEnd = true;
                return false;
            }
            break; // the last line has no line end
        }
        const qsizetype end = m_block.indexOf('\n', m_at);
        const qsizetype stop = end < 0 ? m_block.size() : end;
        m_pending.append(QByteArrayView(m_block).sliced(m_at, stop - m_at));
        // The newline counts as consumed. For a block "12\n34", the first call consumes 3 bytes
        // and returns "12".
        m_consumed += stop - m_at + (end < 0 ? 0 : 1);
        m_at = end < 0 ? m_block.size() : end + 1;
        // Checked after each piece is appended, so a line that runs over many blocks is stopped as
        // soon as it passes the limit.
        if (m_pending.size() > kLongestLine)
            return fail(QStringLiteral("O arquivo %1 tem uma linha com mais de %2 MB: não é um arquivo de "
                                       "texto em linhas.")
                            .arg(m_file.fileName())
                            .arg(kLongestLine / (1024 * 1024)));
        if (end >= 0)
            break;
    }
    // Only a CR at the end of the line is dropped, so CR LF and LF endings read alike; a CR inside
    // a line is kept.
    if (m_pending.endsWith('\r'))
        m_pending.chop(1);
    *line = decode(m_pending);
    return true;
}
