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
#include <functional>
#include <unistd.h>

namespace {

struct Scenario
{
    const char *label;
    CartgrafRequest request;
};

double secondsOf(const std::function<bool()> &work)
{
    // Both sides start from a clean page cache, so neither pays for the other's pending writeback.
    sync();
    QElapsedTimer timer;
    timer.start();
    if (!work()) {
        std::fprintf(stderr, "benchmark step failed\n");
        std::exit(1);
    }
    return double(timer.nsecsElapsed()) / 1e9;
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
    if (LoadCardBank(bank, folder, QStringLiteral("banco1mi.db")).source != CardBankLoad::Source::Database) {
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
        double best = 1e9, baseline = 1e9;
        QList<QByteArray> produced;
        QList<QByteArrayView> lines;
        qint64 bytes = 0;
        for (int round = 0; round < rounds; ++round) {
            CartgrafResult result;
            best = std::min(best, secondsOf([&] {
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
            baseline = std::min(baseline, secondsOf([&] { return writePlain(plainPath, lines); }));
            QFile::remove(plainPath);
        }
        std::printf("%s (%.1f MB, %lld files): export %.3f s, plain write %.3f s, ratio %.2f\n",
                    scenario.label, double(bytes) / 1e6, qlonglong(produced.size()), best, baseline,
                    best / baseline);
    }
    return 0;
}
