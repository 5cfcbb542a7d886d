// Exporting the whole bank with authentication codes against a plain buffered write of the same
// bytes, both into the same folder in the same run. Usage: bench_cartgraf [rounds]
#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "carddata/CardPassword.h"
#include "carddata/FullBankDatabase.h"
#include "exports/cartgraf/CartgrafExport.h"
#include "platform/WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace {

struct Scenario
{
    const char *label;
    CartgrafRequest request;
};

// Wall time, and the processor time of this process: on a machine shared with other work the
// second shows what the export itself costs.
struct Timing
{
    double wall = 1e9;
    double cpu = 1e9;

    void keepBest(const Timing &other)
    {
        wall = std::min(wall, other.wall);
        cpu = std::min(cpu, other.cpu);
    }
};

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Timing timingOf(const std::function<bool()> &work)
{
    // Both sides start from a clean page cache, so neither pays for the other's pending writeback.
    sync();
    QElapsedTimer timer;
    const double cpuStart = processSeconds();
    timer.start();
    if (!work()) {
        std::fprintf(stderr, "benchmark step failed\n");
        std::exit(1);
    }
    return {double(timer.nsecsElapsed()) / 1e9, processSeconds() - cpuStart};
}

// The line ends of the produced bytes, found before the baseline is timed.
QList<QByteArrayView> linesOf(const QList<QByteArray> &files)
{
    QList<QByteArrayView> lines;
    for (const QByteArray &bytes : files) {
        for (qsizetype start = 0; start < bytes.size();) {
            const qsizetype end = bytes.indexOf('\n', start) + 1;
            lines << QByteArrayView(bytes.constData() + start, end - start);
            start = end;
        }
    }
    return lines;
}

// The baseline: the same lines, one write each, through a plain buffered file, no temporary file,
// no renaming.
bool writePlain(const QString &path, const QList<QByteArrayView> &lines)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArrayView line : lines) {
        if (out.write(line.data(), line.size()) != line.size())
            return false;
    }
    return out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir dir;
    const WorkingFolder folder(dir.path());
    std::printf("preparing the full bank in %s ...\n", qPrintable(dir.path()));
    QString error;
    if (!writeFullBankDatabase(QDir(dir.path()).filePath(QStringLiteral("banco1mi.db")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    CardBank bank;
    if (fillCardBank(bank, folder, QStringLiteral("banco1mi.db")).source != CardBankLoad::Source::Database) {
        std::fprintf(stderr, "the full bank did not load\n");
        return 1;
    }
    CardPassword password;
    password.set(QStringLiteral("ABCDE"));
    const CardAuthenticator authenticator{bank, password, 1};
    const CartgrafExport exporter(bank, authenticator);

    const Scenario scenarios[] = {
        {"1,000,000 cards, 1 per line, one file", {1, 1'000'000, 1, 1'000'000}},
        {"1,000,000 cards, 10 per line, one file", {1, 1'000'000, 10, 1'000'000}},
        {"1,000,000 cards, 3 per line, files of 100,000", {1, 1'000'000, 3, 100'000}},
    };
    for (const Scenario &scenario : scenarios) {
        Timing exported, baseline;
        QList<QByteArray> produced;
        QList<QByteArrayView> lines;
        qint64 bytes = 0;
        for (int round = 0; round < rounds; ++round) {
            // Like the baseline, the export writes into a folder without its earlier files:
            // replacing them would add the freeing of 100 MB to the measurement.
            for (const QString &name :
                 QDir(dir.path()).entryList({QStringLiteral("CARTGRAF*.CSV")}, QDir::Files))
                QFile::remove(QDir(dir.path()).filePath(name));
            CartgrafResult result;
            exported.keepBest(timingOf([&] {
                result = exporter.run(scenario.request, folder, {});
                return result.ok();
            }));
            if (produced.isEmpty()) {
                for (const QString &name : result.files) {
                    QFile file(QDir(dir.path()).filePath(name));
                    if (!file.open(QIODevice::ReadOnly))
                        return 1;
                    produced << file.readAll();
                    bytes += produced.last().size();
                }
                lines = linesOf(produced);
            }
            const QString plainPath = QDir(dir.path()).filePath(QStringLiteral("baseline.csv"));
            baseline.keepBest(timingOf([&] { return writePlain(plainPath, lines); }));
            QFile::remove(plainPath);
        }
        std::printf("%s (%.1f MB, %lld files)\n"
                    "  wall: export %.3f s, plain write %.3f s, ratio %.2f\n"
                    "  cpu:  export %.3f s, plain write %.3f s, ratio %.2f\n",
                    scenario.label, double(bytes) / 1e6, qlonglong(produced.size()), exported.wall,
                    baseline.wall, exported.wall / baseline.wall, exported.cpu, baseline.cpu,
                    exported.cpu / baseline.cpu);
    }
    return 0;
}
