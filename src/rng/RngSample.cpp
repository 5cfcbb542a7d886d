#include "rng/RngSample.h"

#include "platform/SafeSave.h"

#include <QFile>

#include <array>
#include <string>

bool writeRngSample(const QString &path, qint64 draws, const DrawGenerator::Seed &seed, QString *error)
{
    SafeSave file(path);
    if (!file.open()) {
        *error = file.errorString();
        return false;
    }
    std::string text =
        QStringLiteral("# Quinara Pro: amostra do gerador de sorteio; semente %1; compromisso %2; "
                       "%3 sorteios\n")
            .arg(DrawGenerator::toHex(seed), QString::fromLatin1(DrawGenerator::commitment(seed).toHex()))
            .arg(draws)
            .toStdString();
    DrawGenerator generator(seed);
    for (qint64 draw = 0; draw < draws; ++draw) {
        const std::array<int, 75> balls = generator.completeDraw();
        std::array<char, 3 * 75> line;
        for (size_t i = 0; i < balls.size(); ++i) {
            line[3 * i] = char('0' + balls[i] / 10);
            line[3 * i + 1] = char('0' + balls[i] % 10);
            line[3 * i + 2] = ' ';
        }
        line.back() = '\n';
        text.append(line.data(), line.size());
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
    for (char c : item.substr(0, 20))
        text += c >= ' ' && c <= '~' ? QChar::fromLatin1(c) : QChar(u'?');
    return text;
}

// The balls of one line; empty, with the problem said, when it is not one complete draw.
QString readDraw(std::string_view line, std::array<int, 75> &balls)
{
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
    if (count != 75)
        return QStringLiteral("tem %1 pedra(s); um sorteio completo tem 75").arg(count);
    return {};
}

} // namespace

bool readRngSample(const QString &path, const RngDrawReader &reader, qint64 *draws, QString *error)
{
    *draws = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Não foi possível abrir %1: %2").arg(path, file.errorString());
        return false;
    }
    std::array<char, 4096> buffer;
    std::array<int, 75> balls{};
    for (qint64 lineNumber = 1;; ++lineNumber) {
        const qint64 length = file.readLine(buffer.data(), qint64(buffer.size()));
        if (length <= 0)
            break;
        std::string_view line(buffer.data(), size_t(length));
        if (line.back() != '\n' && !file.atEnd()) {
            *error = QStringLiteral("%1, linha %2: linha longa demais para um sorteio")
                         .arg(path, QString::number(lineNumber));
            return false;
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const QString problem = readDraw(line, balls);
        if (!problem.isEmpty()) {
            *error = QStringLiteral("%1, linha %2: %3").arg(path, QString::number(lineNumber), problem);
            return false;
        }
        reader(balls);
        ++*draws;
    }
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
