/*
 * Writes sample files of complete draws from the generator and reads them back for testing.
 * Writing builds the text in memory, flushes it in blocks through SafeSave and commits at the end.
 * Reading takes lines from LineReader, which reads large blocks of an unbuffered file. It skips
 * blank and '#' lines, parses each remaining line with readDraw and hands every valid draw to the
 * caller's callback before counting it. The first bad line or read failure ends reading with a
 * message naming the file and line.
 */
#include "rng/RngSample.h"

#include "platform/SafeSave.h"

#include <QFile>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

bool writeRngSample(const QString &path, qint64 draws, const DrawGenerator::Seed &seed, QString *error)
{
    SafeSave file(path);
    if (!file.open()) {
        *error = file.errorString();
        return false;
    }
    // The header records the seed and its commitment, so the same draws can be made again from it.
    std::string text =
        QStringLiteral("# Quinara Pro: amostra do gerador de sorteio; semente %1; compromisso %2; "
                       "%3 sorteios\n")
            .arg(DrawGenerator::toHex(seed), QString::fromLatin1(DrawGenerator::commitment(seed).toHex()))
            .arg(draws)
            .toStdString();
    DrawGenerator generator(seed);
    for (qint64 draw = 0; draw < draws; ++draw) {
        const std::array<int, 75> balls = generator.completeDraw();
        // Two digits and a separator per ball; the last separator is replaced by the line feed.
        std::array<char, 3 * 75> line;
        for (size_t i = 0; i < balls.size(); ++i) {
            // Two digits with a leading zero: ball 9 becomes "09", ball 75 becomes "75".
            line[3 * i] = char('0' + balls[i] / 10);
            line[3 * i + 1] = char('0' + balls[i] % 10);
            line[3 * i + 2] = ' ';
        }
        line.back() = '\n';
        text.append(line.data(), line.size());
        // Flushing at 1 MiB keeps memory bounded however many draws are asked for.
        if (text.size() >= (1 << 20)) {
            if (!file.write(text.data(), qint64(text.size())))
                break;
            text.clear();
        }
    }
    if (!file.write(text.data(), qint64(text.size())) || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

namespace {

// A piece of a line as it can be shown: a file that is no sample may hold any bytes.
QString shown(std::string_view item)
{
    QString text;
    // At most 20 characters are shown, and any byte outside printable ASCII becomes '?'.
    for (char c : item.substr(0, 20))
        text += c >= ' ' && c <= '~' ? QChar::fromLatin1(c) : QChar(u'?');
    return text;
}

// The balls of one line; empty, with the problem said, when it is not one complete draw.
QString readDraw(std::string_view line, std::array<int, 75> &balls)
{
    // Indexed by ball number 1..75; slot 0 is never used.
    std::array<bool, 76> seen{};
    int count = 0;
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        const std::string_view item = line.substr(at, end - at);
        int ball = 0;
        for (char c : item) {
            // The ball <= 75 check keeps the number from growing without limit. Any non-digit, or
            // another digit after the number passes 75, gives 1000, which the range check rejects.
            // Examples: "076" gives 76 and is rejected; "00" gives 0 and is rejected.
            ball = c >= '0' && c <= '9' && ball <= 75 ? ball * 10 + (c - '0') : 1000;
        }
        if (ball < 1 || ball > 75)
            return QStringLiteral("\"%1\" não é uma pedra de 1 a 75").arg(shown(item));
        if (seen[size_t(ball)])
            return QStringLiteral("a pedra %1 aparece duas vezes").arg(ball);
        seen[size_t(ball)] = true;
        if (count < 75)
            balls[size_t(count)] = ball;
        ++count;
        at = end;
    }
    // Reached only when every item was valid and distinct, so only a short line fails here.
    if (count != 75)
        return QStringLiteral("tem %1 pedra(s); um sorteio completo tem 75").arg(count);
    return {};
}

} // namespace

namespace {

// The lines of a file, read a large block at a time: a sample of a million draws is 225 MB, and
// reading it line by line through the file's own buffer cost more than the tests on it.
class LineReader
{
public:
    // Longer lines are no draw (75 balls take 225 characters) and are not held.
    static constexpr size_t kLongest = 1 << 16;

    explicit LineReader(QFile &file) : m_file(file) {}

    // The next line without its line feed; nothing at the end of the file, after a read error
    // or at a line longer than kLongest.
    std::optional<std::string_view> next()
    {
        // Each pass either returns a line found in the current block or carries the block's
        // remainder and reads the next block.
        for (;;) {
            const char *from = m_block.data() + m_start;
            if (const void *feed = std::memchr(from, '\n', m_end - m_start)) {
                const size_t length = size_t(static_cast<const char *>(feed) - from);
                m_start += length + 1;
                if (m_carry.size() + length > kLongest) {
                    m_tooLong = true;
                    return std::nullopt;
                }
                if (m_carry.empty())
                    return std::string_view(from, length);
                m_carry.append(from, length);
                // A line split across blocks is joined in m_carry, then moved to m_line so the
                // view outlives the next read into the block.
                return takeCarry();
            }
            m_carry.append(from, m_end - m_start);
            m_start = m_end = 0;
            if (m_carry.size() > kLongest) {
                m_tooLong = true;
                return std::nullopt;
            }
            // A last line without a line feed is still returned.
            if (m_atEnd)
                return m_carry.empty() ? std::nullopt : std::optional(takeCarry());
            const qint64 got = m_file.read(m_block.data(), qint64(m_block.size()));
            // A read error and end of file both end the reader; readRngSample tells them apart
            // through file.error().
            if (got <= 0)
                m_atEnd = true;
            else
                m_end = size_t(got);
        }
    }
    bool tooLong() const { return m_tooLong; }

private:
    std::string_view takeCarry()
    {
        // The moved-from string is only valid but unspecified, so it is cleared before reuse.
        m_line = std::move(m_carry);
        m_carry.clear();
        return m_line;
    }

    QFile &m_file;
    std::vector<char> m_block = std::vector<char>(1 << 20);
    size_t m_start = 0, m_end = 0;
    std::string m_carry, m_line;
    bool m_atEnd = false, m_tooLong = false;
};

} // namespace

bool readRngSample(const QString &path, const RngDrawReader &reader, qint64 *draws, QString *error)
{
    *draws = 0;
    QFile file(path);
    // Unbuffered, since LineReader reads its own 1 MiB blocks.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("Não foi possível abrir %1: %2").arg(path, file.errorString());
        return false;
    }
    LineReader lines(file);
    std::array<int, 75> balls{};
    qint64 lineNumber = 0;
    while (const std::optional<std::string_view> read = lines.next()) {
        ++lineNumber;
        std::string_view line = *read;
        // Accepts lines ending in a carriage return and line feed.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Skipped lines still count in lineNumber, so errors name the file's real line.
        if (line.empty() || line.front() == '#')
            continue;
        const QString problem = readDraw(line, balls);
        if (!problem.isEmpty()) {
            *error = QStringLiteral("%1, linha %2: %3").arg(path, QString::number(lineNumber), problem);
            return false;
        }
        // The callback receives the draw before it is counted, and draws before a bad line have
        // already been passed on.
        reader(balls);
        ++*draws;
    }
    // The overlong line is the one after the last line returned, hence lineNumber + 1.
    if (lines.tooLong()) {
        *error = QStringLiteral("%1, linha %2: linha longa demais para um sorteio")
                     .arg(path, QString::number(lineNumber + 1));
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
