// The program's start-up on a full installation: the 1,000,000-card bank database and a register
// holding all 1,000,000 cards. Measured through EventSession (what the window and the command-line
// tool run) against one plain read of the bank's faces plus a plain quick check and read of a
// table with the register's rows, in the same run.
//
// Usage: bench_startup [ROUNDS]   (builds both files in a temporary folder first)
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
    check(LoadCardBank(*bank, folder, QStringLiteral("banco1mi.db")).source == CardBankLoad::Source::Database,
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

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir dir, desktop, plain;
    const WorkingFolder folder(dir.path());
    writeFullInstallation(folder);
    writePlainRegister(plain.filePath(QStringLiteral("registro.db")));

    std::vector<double> baseline, ours, plainBank, ourBank, plainRegister, ourRegister;
    for (int round = 0; round < rounds; ++round) {
        const StartupCosts plainCosts = plainReads(folder.resolve(QStringLiteral("banco1mi.db")),
                                                   plain.filePath(QStringLiteral("registro.db")));
        baseline.push_back(plainCosts.total());
        ours.push_back(sessionStartMs(folder, desktop.path()));
        const StartupCosts ourCosts = ourReads(folder);
        plainBank.push_back(plainCosts.bankMs);
        ourBank.push_back(ourCosts.bankMs);
        plainRegister.push_back(plainCosts.registerMs);
        ourRegister.push_back(ourCosts.registerMs);
    }
    std::printf(
        "início com o banco completo e 1.000.000 de cartelas validadas: %.0f ms; leituras puras: %.0f ms; "
        "razão %.2f (limite 1,50)\n",
        medianOf(ours), medianOf(baseline), medianOf(ours) / medianOf(baseline));
    std::printf(
        "  banco: %.0f ms contra %.0f ms (razão %.2f); registro: %.0f ms contra %.0f ms (razão %.2f)\n",
        medianOf(ourBank), medianOf(plainBank), medianOf(ourBank) / medianOf(plainBank),
        medianOf(ourRegister), medianOf(plainRegister), medianOf(ourRegister) / medianOf(plainRegister));
    return 0;
}
