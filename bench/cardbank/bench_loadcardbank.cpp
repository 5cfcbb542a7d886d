// Start-up cost of the card bank: fillCardBank from a full 1,000,000-row banco1mi.db against a
// plain SQLite loop reading the same column, in the same run. Also reports the bank's memory.
//
// Usage: bench_loadcardbank [ROUNDS]   (writes the database into a temporary folder first)
#include "BenchFigures.h"
#include "carddata/CardBank.h"
#include "carddata/CardBankLoader.h"
#include "carddata/FullBankDatabase.h"
#include "platform/Sqlite.h"
#include "platform/WorkingFolder.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The baseline: every row's Todas read with one prepared query, nothing kept.
double plainLoop(const QString &path, size_t *bytes)
{
    QElapsedTimer clock;
    clock.start();
    SqliteDatabase db;
    db.open(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement query(db, QStringLiteral("SELECT Todas FROM BANCO1MI"));
    size_t total = 0;
    while (query.step() == SqliteStatement::Step::Row)
        total += query.columnBytes(0).size();
    *bytes = total;
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath(QStringLiteral("banco1mi.db"));
    if (!writeFullBankDatabase(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const WorkingFolder folder(dir.path());

    std::vector<double> baseline, load, ratios;
    for (int round = 0; round < rounds; ++round) {
        size_t bytes = 0;
        const double plain = plainLoop(path, &bytes);
        CardBank bank;
        QElapsedTimer clock;
        clock.start();
        const CardBankLoad result = fillCardBank(bank, folder, QStringLiteral("banco1mi.db"));
        const double loaded = clock.nsecsElapsed() / 1e6;
        if (result.source != CardBankLoad::Source::Database || !bank.hasFace(1'000'000)) {
            std::fprintf(stderr, "the bank did not load from the database\n");
            return 1;
        }
        baseline.push_back(plain);
        load.push_back(loaded);
        ratios.push_back(loaded / plain);
    }

    std::printf("rounds: %d\n", rounds);
    std::printf("plain SQLite loop:  median %.1f ms\n", medianOf(baseline));
    std::printf("LoadCardBank:       median %.1f ms\n", medianOf(load));
    std::printf("ratio LoadCardBank / plain loop: median %.2f (limit 1.50)\n", medianOf(ratios));
    CardBank builtIn;
    fillCardBank(builtIn, WorkingFolder(dir.filePath(QStringLiteral("vazia"))),
                 QStringLiteral("banco1mi.db"));
    CardBank full;
    fillCardBank(full, folder, QStringLiteral("banco1mi.db"));
    std::printf("bank memory: %.1f MB full (limit 52 MB), %.1f MB with the built-in faces only\n",
                full.memoryHeld() / 1e6, builtIn.memoryHeld() / 1e6);
    return 0;
}
