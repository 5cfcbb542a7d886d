// Speed of the register of sold cards, against plain SQLite in the same run.
//
// 1. A range of all 1,000,000 cards typed as one entry of direct validation (the entry parser and
//    the register, as the panel runs them), against a bulk insert of the same rows with raw
//    libsqlite3 into the same kind of file: same table layout and unique index, WAL with full
//    sync, one transaction, one prepared statement.
// 2. One card typed as one entry, on disk and synced when it returns, on a register already
//    holding 100,000 cards, against one raw autocommit insert into the same kind of file.
// 3. Start-up (open and load) of a full register, and taking one card back from it.
//
// Usage: bench_validation [ROUNDS]   (the folder is a temporary one on the default temp path)
#include "BenchFigures.h"
#include "PlainRegister.h"
#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "validation/DirectEntry.h"
#include "validation/RegisterFile.h"
#include "validation/ValidationRegister.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kAllCards = ValidationRegister::kHighestCard;
constexpr int kSingleEntries = 60;

// One entry of direct validation as the panel runs it, without the window.
int runDirectEntry(ValidationRegister &reg, const CardAuthenticator &authenticator, const QString &text)
{
    const EntryOutcome outcome = parseDirectEntry(text, authenticator);
    check(outcome.action == EntryOutcome::Action::Register, "entrada");
    const ValidationRegister::RangeResult result = reg.registerRange(outcome.first, outcome.last, {}, {});
    check(result.ok, "registrar");
    return result.lastInserted;
}

double registerMillionMs(const CardAuthenticator &authenticator)
{
    QTemporaryDir dir;
    ValidationRegister reg{WorkingFolder(dir.path())};
    check(reg.open(), "abrir o registro");
    QElapsedTimer clock;
    clock.start();
    check(runDirectEntry(reg, authenticator, QStringLiteral("19-") + CardCode(kAllCards)) == kAllCards,
          "faixa");
    const double ms = msSince(clock);
    check(reg.count() == kAllCards, "contagem");
    return ms;
}

std::vector<double> singleEntriesMs(const CardAuthenticator &authenticator)
{
    QTemporaryDir dir;
    ValidationRegister reg{WorkingFolder(dir.path())};
    check(reg.open(), "abrir o registro");
    check(reg.registerRange(1, 100'000, 1, 1).ok, "preencher");
    std::vector<double> times;
    for (int i = 0; i < kSingleEntries; ++i) {
        const QString entry = CardCode(500'000 + 7 * i);
        QElapsedTimer clock;
        clock.start();
        runDirectEntry(reg, authenticator, entry);
        times.push_back(msSince(clock));
    }
    return times;
}

std::vector<double> rawSingleInsertsMs()
{
    QTemporaryDir dir;
    sqlite3 *db = openRawRegister(WorkingFolder(dir.path()));
    sqlite3_stmt *insert = prepareInsert(db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
    for (int numero = 1; numero <= 100'000; ++numero)
        insertRaw(insert, numero);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
    std::vector<double> times;
    for (int i = 0; i < kSingleEntries; ++i) {
        QElapsedTimer clock;
        clock.start();
        insertRaw(insert, 500'000 + 7 * i);
        times.push_back(msSince(clock));
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return times;
}

void fullRegisterFigures(const CardAuthenticator &authenticator)
{
    QTemporaryDir dir;
    {
        ValidationRegister reg{WorkingFolder(dir.path())};
        check(reg.open(), "abrir o registro");
        check(reg.registerRange(1, kAllCards, {}, {}).ok, "preencher");
        check(reg.close(), "fechar");
    }
    ValidationRegister reg{WorkingFolder(dir.path())};
    QElapsedTimer clock;
    clock.start();
    check(reg.open(), "reabrir o registro");
    std::printf("abrir um registro de 1.000.000 de cartelas (verifica e carrega): %.0f ms\n", msSince(clock));

    std::vector<double> takeBack;
    for (int i = 0; i < 20; ++i) {
        clock.restart();
        check(reg.remove(300'000 + 11 * i), "excluir");
        takeBack.push_back(msSince(clock));
    }
    std::printf("excluir uma cartela de um registro cheio: mediana %.2f ms\n", medianOf(takeBack));

    clock.restart();
    long long sum = 0;
    for (int k = 0; k < reg.count(); k += 97)
        sum += reg.entryAt(k).numero;
    std::printf("k-ésima cartela (grade, giro da sorte): %.0f ns por consulta (%lld)\n",
                double(clock.nsecsElapsed()) / (reg.count() / 97 + 1), sum % 10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    CardBank bank;
    CardPassword password;
    const CardAuthenticator authenticator{bank, password, 1};

    std::vector<double> raw, ours;
    for (int round = 0; round < rounds; ++round) {
        raw.push_back(rawBulkInsertMs(kAllCards));
        ours.push_back(registerMillionMs(authenticator));
    }
    const double rawMs = medianOf(raw);
    const double oursMs = medianOf(ours);
    std::printf(
        "1.000.000 de cartelas numa entrada: %.0f ms; SQLite puro: %.0f ms; razão %.2f (limite 2,00)\n",
        oursMs, rawMs, oursMs / rawMs);

    const std::vector<double> single = singleEntriesMs(authenticator);
    const std::vector<double> rawSingle = rawSingleInsertsMs();
    std::printf("uma cartela por entrada, gravada e sincronizada: mediana %.2f ms, máximo %.2f ms "
                "(limite 20 ms); SQLite puro: mediana %.2f ms; razão %.2f\n",
                medianOf(single), *std::max_element(single.begin(), single.end()), medianOf(rawSingle),
                medianOf(single) / medianOf(rawSingle));

    fullRegisterFigures(authenticator);
    return 0;
}
