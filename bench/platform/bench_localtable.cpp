// The cycle a working table goes through on every ball of a draw: emptied, filled with one row per
// card (three whole-number fields), then read back in the order of an index. Measured through
// LocalTable against the same work in plain SQLite, in the same run and the same kind of file
// (rollback journal, synchronous NORMAL, one transaction).
//
// Also: an edit-post-next pass over every row, which must stay linear in the number of rows.
//
// Usage: bench_localtable [ROWS] [ROUNDS]   (default 500000 rows, 5 rounds; a temporary folder)
#include "BenchFigures.h"
#include "platform/LocalTable.h"
#include "platform/Sqlite.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A spread of miss counts like a draw's, so that the index order is not the insertion order.
int faltamOf(int cartela)
{
    return (cartela * 7919) % 24 + 1;
}

struct Walk
{
    double ms = 0;
    qint64 checksum = 0;
};

Walk plainCycle(const QString &path, int rows)
{
    QElapsedTimer clock;
    clock.start();
    SqliteDatabase db;
    check(db.open(path, SqliteDatabase::Mode::ReadWriteCreate), "abrir");
    check(db.exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL; BEGIN;"
                                 "DROP TABLE IF EXISTS t;"
                                 "CREATE TABLE t(Cartela INTEGER, Acertos INTEGER, Faltam INTEGER);"
                                 "CREATE INDEX t_faltam ON t(Faltam, Cartela);")),
          "esvaziar");
    {
        SqliteStatement insert(db, QStringLiteral("INSERT INTO t VALUES(?,?,?)"));
        for (int cartela = 1; cartela <= rows; ++cartela) {
            insert.bindInt(1, cartela);
            insert.bindInt(2, 24 - faltamOf(cartela));
            insert.bindInt(3, faltamOf(cartela));
            check(insert.step() == SqliteStatement::Step::Done, "inserir");
            insert.reset();
        }
    }
    check(db.exec(QStringLiteral("COMMIT")), "gravar");
    Walk walk;
    SqliteStatement select(db,
                           QStringLiteral("SELECT Cartela, Acertos, Faltam FROM t ORDER BY Faltam, Cartela"));
    while (select.step() == SqliteStatement::Step::Row)
        walk.checksum += select.columnInt(0) * select.columnInt(2) + select.columnInt(1);
    walk.ms = clock.nsecsElapsed() / 1e6;
    return walk;
}

Walk localTableCycle(LocalTable &table, int rows)
{
    QElapsedTimer clock;
    clock.start();
    check(table.recreate(), "esvaziar");
    check(table.addIndex(QStringLiteral("porFaltam"), {"Faltam", "Cartela"}, {}), "índice");
    check(table.setOrdering({"Faltam", "Cartela"}), "ordem");
    {
        LocalTable::Appender row(table);
        for (int cartela = 1; cartela <= rows; ++cartela) {
            row.setInteger(0, cartela);
            row.setInteger(1, 24 - faltamOf(cartela));
            row.setInteger(2, faltamOf(cartela));
            check(row.append(), "inserir");
        }
    }
    check(table.close() && table.open(), "gravar");
    check(table.setOrdering({"Faltam", "Cartela"}), "ordem");
    Walk walk;
    for (bool more = table.first(); more; more = table.next())
        walk.checksum +=
            table.field(0).toLongLong() * table.field(2).toLongLong() + table.field(1).toLongLong();
    walk.ms = clock.nsecsElapsed() / 1e6;
    return walk;
}

double editPassMs(LocalTable &table)
{
    QElapsedTimer clock;
    clock.start();
    for (bool more = table.first(); more; more = table.next()) {
        check(table.edit(), "editar");
        check(table.setField(QStringLiteral("Acertos"), table.field(1).toInt() + 1), "campo");
        check(table.post(), "gravar a linha");
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 500'000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const WorkingFolder folder(dir.path());
    LocalTable table(folder, QStringLiteral("sorteadas.cds"));
    table.defineFields(
        {{"Cartela", FieldType::Integer}, {"Acertos", FieldType::Integer}, {"Faltam", FieldType::Integer}});
    check(table.create(), "criar");

    std::vector<double> plain, ours;
    for (int round = 0; round < rounds; ++round) {
        const Walk baseline = plainCycle(dir.filePath(QStringLiteral("puro.db")), rows);
        const Walk local = localTableCycle(table, rows);
        check(baseline.checksum == local.checksum, "as duas leituras diferem");
        plain.push_back(baseline.ms);
        ours.push_back(local.ms);
    }
    std::printf(
        "esvaziar, gravar %d linhas e percorrê-las em ordem: LocalTable %.0f ms; SQLite puro %.0f ms; "
        "razão %.2f (limite 1,50)\n",
        rows, medianOf(ours), medianOf(plain), medianOf(ours) / medianOf(plain));

    // Emptying alone, on a table that holds the rows of the last cycle.
    std::vector<double> emptying;
    for (int round = 0; round < rounds; ++round) {
        localTableCycle(table, rows);
        QElapsedTimer clock;
        clock.start();
        check(table.recreate(), "esvaziar");
        emptying.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("esvaziar a tabela com %d linhas: %.1f ms (uma transação, o mesmo arquivo)\n", rows,
                medianOf(emptying));

    // Linear, not quadratic: a pass over twice the rows should cost about twice as much.
    const int small = rows / 10;
    check(table.recreate(), "esvaziar");
    {
        LocalTable::Appender row(table);
        for (int cartela = 1; cartela <= small * 2; ++cartela) {
            row.setInteger(0, cartela);
            check(row.append(), "inserir");
        }
    }
    check(table.close() && table.open() && table.setOrdering({"Cartela"}), "reabrir");
    const double twice = editPassMs(table);
    check(table.recreate(), "esvaziar");
    {
        LocalTable::Appender row(table);
        for (int cartela = 1; cartela <= small; ++cartela) {
            row.setInteger(0, cartela);
            check(row.append(), "inserir");
        }
    }
    check(table.setOrdering({"Cartela"}), "ordem");
    const double once = editPassMs(table);
    std::printf(
        "editar, gravar e avançar: %d linhas %.0f ms, %d linhas %.0f ms; razão %.2f (linear: perto de 2)\n",
        small, once, small * 2, twice, twice / once);
    return 0;
}
