// The program's start-up on a full installation: the 1,000,000-card bank database and a register
// holding all 1,000,000 cards. Measured through EventSession (what the window and the command-line
// tool run) against one plain read of the bank's faces plus a plain quick check and read of a
// table with the register's rows, in the same run.
//
// Each round takes both figures one after the other and keeps their ratio; the figure quoted is
// the median of the rounds' ratios, so a machine that slows down for a while slows both sides of a
// pair and not the ratio.
//
// Usage: bench_startup [ROUNDS]   (default 5; builds both files in a temporary folder first)
#include "BenchFigures.h"
#include "FullInstallation.h"
#include "carddata/CardBankLoader.h"
#include "platform/Sqlite.h"
#include "shell/EventSession.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kAllCards = ValidationRegister::kHighestCard;

// The register's rows as a plain table: card number, lot and entry kind, every card sold.
void writePlainRegister(const QString &path)
{
    SqliteDatabase db;
    check(db.open(path, SqliteDatabase::Mode::ReadWriteCreate), "abrir o registro puro");
    check(db.exec(QStringLiteral("BEGIN; CREATE TABLE cards(Numero INTEGER, Lote INTEGER, Lan INTEGER);"
                                 "CREATE UNIQUE INDEX cards_numero ON cards(Numero);")),
          "criar o registro puro");
    SqliteStatement insert(db, QStringLiteral("INSERT INTO cards VALUES(?,NULL,NULL)"));
    for (int numero = 1; numero <= kAllCards; ++numero) {
        insert.bindInt(1, numero);
        check(insert.step() == SqliteStatement::Step::Done, "inserir");
        insert.reset();
    }
    insert = {};
    check(db.exec(QStringLiteral("COMMIT")), "gravar o registro puro");
}

struct StartupCosts
{
    double bankMs = 0;
    double registerMs = 0;
    double total() const { return bankMs + registerMs; }
};

StartupCosts plainReads(const QString &bankPath, const QString &registerPath)
{
    StartupCosts parts;
    QElapsedTimer clock;
    clock.start();
    size_t bytes = 0;
    {
        SqliteDatabase db;
        check(db.open(bankPath, SqliteDatabase::Mode::ReadOnly), "abrir o banco");
        SqliteStatement query(db, QStringLiteral("SELECT Todas FROM BANCO1MI"));
        while (query.step() == SqliteStatement::Step::Row)
            bytes += query.columnBytes(0).size();
    }
    parts.bankMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    qint64 cards = 0;
    {
        SqliteDatabase db;
        check(db.open(registerPath, SqliteDatabase::Mode::ReadOnly), "abrir o registro");
        SqliteStatement soundness(db, QStringLiteral("PRAGMA quick_check(1)"));
        check(soundness.step() == SqliteStatement::Step::Row && soundness.columnText(0) == "ok",
              "verificar o registro");
        SqliteStatement query(db, QStringLiteral("SELECT Numero, Lote, Lan FROM cards"));
        while (query.step() == SqliteStatement::Step::Row)
            cards += query.columnInt(0) > 0 && query.isNull(1) && query.isNull(2);
    }
    parts.registerMs = clock.nsecsElapsed() / 1e6;
    check(bytes > 0 && cards == kAllCards, "leituras puras");
    return parts;
}

// The two big parts of the start-up alone, through the classes the session uses.
StartupCosts ourReads(const WorkingFolder &folder)
{
    StartupCosts parts;
    QElapsedTimer clock;
    clock.start();
    auto bank = std::make_unique<CardBank>();
    check(fillCardBank(*bank, folder, QStringLiteral("banco1mi.db")).source == CardBankLoad::Source::Database,
          "carregar o banco");
    parts.bankMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    ValidationRegister reg(folder);
    check(reg.open() && reg.count() == kAllCards, "abrir o registro");
    parts.registerMs = clock.nsecsElapsed() / 1e6;
    return parts;
}

double sessionStartMs(const WorkingFolder &folder, const QString &desktop)
{
    QElapsedTimer clock;
    clock.start();
    EventSession session(folder);
    const StartupReport report = session.startProgram(DesktopPlaces{desktop, {}});
    const double ms = clock.nsecsElapsed() / 1e6;
    check(report.succeeded() && report.background == StartupReport::Background::FullBank, "iniciar");
    check(session.validationRegister().count() == kAllCards, "registro carregado");
    session.closeTables();
    return ms;
}

// The median of the ratios, with their spread: each ratio compares two figures taken moments apart.
void printRatio(const char *what, const std::vector<double> &ratios, const char *limit)
{
    std::printf("%s: razão %.2f (mín. %.2f, máx. %.2f)%s\n", what, medianOf(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), limit);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir, desktop, plain;
    const WorkingFolder folder(dir.path());
    writeFullInstallation(folder);
    writePlainRegister(plain.filePath(QStringLiteral("registro.db")));

    std::vector<double> ours, baseline, startRatios, bankRatios, registerRatios;
    for (int round = 0; round < rounds; ++round) {
        StartupCosts plainCosts;
        double started = 0;
        // Whichever runs first may find the files less warm: the order changes every round.
        const auto readPlain = [&] {
            plainCosts = plainReads(folder.resolve(QStringLiteral("banco1mi.db")),
                                    plain.filePath(QStringLiteral("registro.db")));
        };
        const auto startSession = [&] { started = sessionStartMs(folder, desktop.path()); };
        if (round % 2 == 0) {
            readPlain();
            startSession();
        } else {
            startSession();
            readPlain();
        }
        const StartupCosts ourCosts = ourReads(folder);
        ours.push_back(started);
        baseline.push_back(plainCosts.total());
        startRatios.push_back(started / plainCosts.total());
        bankRatios.push_back(ourCosts.bankMs / plainCosts.bankMs);
        registerRatios.push_back(ourCosts.registerMs / plainCosts.registerMs);
    }
    std::printf(
        "início com o banco completo e 1.000.000 de cartelas validadas, mediana de %d rodadas: %.0f ms; "
        "leituras puras: %.0f ms\n",
        rounds, medianOf(ours), medianOf(baseline));
    printRatio("início / leituras puras", startRatios, " (limite 1,50)");
    printRatio("  banco", bankRatios, "");
    printRatio("  registro", registerRatios, "");
    return 0;
}
