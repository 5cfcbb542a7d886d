// Speed of the CSV import against plain SQLite in the same run: a CSV file of 1,000,000 card codes
// imported into an empty register, as the panel and the command-line tool run it (reading and
// checking every code, the register written in durable batches, the import list filled), against
// a bulk insert of the same 1,000,000 rows in the same order with raw libsqlite3 (see
// PlainRegister.h). Three files: one code per line (CR LF) in card order, as a sales point sells
// whole kits; the same shuffled, where both sides pay for a unique index that no longer fits
// SQLite's cache; and every code in card order on one line of 10 MB, filled up with card 1 over and
// over (the suite imports a line of a megabyte; this is one at the bank's full count).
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

constexpr qsizetype kOneLineBytes = 10 * 1024 * 1024;

// The codes one to a line, or all on one line of kOneLineBytes, comma after comma.
void writeCsv(const QString &path, const std::vector<int> &cards, bool oneLine)
{
    QByteArray text;
    text.reserve(oneLine ? kOneLineBytes : kAllCards * 10);
    for (int card : cards)
        text += CardCode(card).toLatin1() + (oneLine ? "," : "\r\n");
    if (oneLine) {
        while (text.size() < kOneLineBytes)
            text += "19,";
        text.chop(1);
    }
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
    struct Layout
    {
        const char *name;
        bool shuffled;
        bool oneLine;
    };
    const Layout layouts[] = {{"em ordem", false, false},
                              {"embaralhados", true, false},
                              {"em ordem numa linha de 10 MB", false, true}};
    for (const Layout &layout : layouts) {
        std::iota(cards.begin(), cards.end(), 1);
        if (layout.shuffled)
            std::shuffle(cards.begin(), cards.end(), QRandomGenerator(13));
        QTemporaryDir csvDir;
        const QString csvPath = csvDir.filePath(QStringLiteral("vendas.csv"));
        writeCsv(csvPath, cards, layout.oneLine);
        std::vector<double> raw, ours;
        for (int round = 0; round < rounds; ++round) {
            raw.push_back(rawBulkInsertMs(cards, 0, 1));
            ours.push_back(importMs(csvPath));
        }
        const double rawMs = medianOf(raw);
        const double oursMs = medianOf(ours);
        std::printf("importação CSV de 1.000.000 de códigos %s: %.0f ms; SQLite puro: %.0f ms; razão %.2f "
                    "(limite 2,00)\n",
                    layout.name, oursMs, rawMs, oursMs / rawMs);
    }
    return 0;
}
