// Speed of the CSV import against plain SQLite in the same run: a CSV file of 1,000,000 card codes
// (one per line, CR LF) imported into an empty register, as the panel and the command-line tool
// run it (reading and checking every code, the register written in durable batches, the import
// list filled), against a bulk insert of the same 1,000,000 rows in the same order with raw
// libsqlite3 (see PlainRegister.h). Twice: the codes in card order, as a sales point sells whole
// kits, and shuffled, where both sides pay for a unique index that no longer fits SQLite's cache.
//
// Usage: bench_csvimport [ROUNDS]   (the folder is a temporary one on the default temp path)
#include "BenchFigures.h"
#include "PlainRegister.h"
#include "carddata/CardNumbers.h"
#include "validation/CsvImport.h"
#include "validation/ValidationRegister.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int kAllCards = ValidationRegister::kHighestCard;

void writeCsv(const QString &path, const std::vector<int> &cards)
{
    QByteArray text;
    text.reserve(kAllCards * 10);
    for (int card : cards)
        text += CardCode(card).toLatin1() + "\r\n";
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), "gravar o CSV");
}

double importMs(const QString &csvPath)
{
    QTemporaryDir dir;
    const WorkingFolder folder(dir.path());
    ValidationRegister reg(folder);
    check(reg.open(), "abrir o registro");
    CsvImport import(reg, folder);
    QElapsedTimer clock;
    clock.start();
    const CsvImport::Result result = import.run(csvPath, {[](const QString &) {}});
    check(import.closeList(), "gravar a lista");
    const double ms = msSince(clock);
    check(result.ok && result.inserted == kAllCards && reg.count() == kAllCards, "importar");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<int> cards(kAllCards);
    std::iota(cards.begin(), cards.end(), 1);
    for (const bool shuffled : {false, true}) {
        if (shuffled)
            std::shuffle(cards.begin(), cards.end(), QRandomGenerator(13));
        QTemporaryDir csvDir;
        const QString csvPath = csvDir.filePath(QStringLiteral("vendas.csv"));
        writeCsv(csvPath, cards);
        std::vector<double> raw, ours;
        for (int round = 0; round < rounds; ++round) {
            raw.push_back(rawBulkInsertMs(cards, 0, 1));
            ours.push_back(importMs(csvPath));
        }
        const double rawMs = medianOf(raw);
        const double oursMs = medianOf(ours);
        std::printf("importação CSV de 1.000.000 de códigos %s: %.0f ms; SQLite puro: %.0f ms; razão %.2f "
                    "(limite 2,00)\n",
                    shuffled ? "embaralhados" : "em ordem", oursMs, rawMs, oursMs / rawMs);
    }
    return 0;
}
