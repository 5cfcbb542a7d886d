// The laboratory's kit on a million draws: `rng amostra` (writing the sample) and `rng testar`
// (reading it and running the three tests), each against a plain baseline in the same run: the
// keystream alone for the writing (ChaCha20 bytes as many as the draws used, nothing formatted or
// written), and a plain read of the file's bytes for the testing. Prints the verdicts too.
//
// Usage: bench_rngkit [DRAWS]   (1,000,000 unless given; the file goes to a temporary folder)
#include "BenchFigures.h"
#include "rng/DrawGenerator.h"
#include "rng/RngBattery.h"
#include "rng/RngSample.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <numeric>

namespace {

double millisecondsSince(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 draws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1'000'000;
    QTemporaryDir dir;
    check(dir.isValid(), "pasta temporária");
    const QString path = dir.filePath(QStringLiteral("amostra.txt"));
    DrawGenerator::Seed seed;
    std::iota(seed.begin(), seed.end(), 0);

    QElapsedTimer clock;
    clock.start();
    QString error;
    check(writeRngSample(path, draws, seed, &error), "gravar a amostra");
    const double writing = millisecondsSince(clock);

    // The baseline of the writing: the same count of words straight from the keystream.
    clock.restart();
    DrawGenerator plain(seed);
    quint32 sink = 0;
    for (qint64 word = 0; word < draws * 75; ++word)
        sink ^= plain.nextWord();
    const double keystreamOnly = millisecondsSince(clock);

    clock.restart();
    RngBattery battery;
    qint64 read = 0;
    check(readRngSample(
              path, [&](std::span<const int, 75> balls) { battery.addDraw(balls); }, &read, &error),
          "ler a amostra");
    const QList<RngVerdict> verdicts = battery.verdicts();
    const double testing = millisecondsSince(clock);
    check(read == draws, "todos os sorteios lidos");

    clock.restart();
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "abrir a amostra");
    qint64 bytes = 0;
    char buffer[1 << 16];
    for (qint64 got; (got = file.read(buffer, sizeof buffer)) > 0;) {
        bytes += got;
        sink ^= quint32(buffer[got - 1]);
    }
    const double plainRead = millisecondsSince(clock);

    std::printf("draws: %lld (file %.1f MB)\n", static_cast<long long>(draws), bytes / 1e6);
    std::printf("rng amostra: %.0f ms; keystream alone %.0f ms; ratio %.1f\n", writing, keystreamOnly,
                writing / keystreamOnly);
    std::printf("rng testar:  %.0f ms; plain read of the file %.0f ms; ratio %.1f\n", testing, plainRead,
                testing / plainRead);
    for (const RngVerdict &verdict : verdicts)
        std::printf("%s: %s\n   %s\n", qPrintable(verdict.name), verdict.passed ? "APROVADO" : "REPROVADO",
                    qPrintable(verdict.figures));
    return sink == 0xFFFFFFFFu ? 2 : 0; // keeps the baselines' work from being optimised away
}
