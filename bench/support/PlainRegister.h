#pragma once

// The baseline of the register's benchmarks: the register's columns and unique card index as a
// plain SQLite table, in the register's journal and sync modes, filled with raw libsqlite3.

#include "BenchFigures.h"
#include "platform/WorkingFolder.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <numeric>
#include <optional>
#include <vector>

inline double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

inline sqlite3 *openRawRegister(const WorkingFolder &folder)
{
    sqlite3 *db = nullptr;
    const QByteArray path = folder.resolve(QStringLiteral("plain.db")).toUtf8();
    check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK,
          "abrir");
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;"
                       "CREATE TABLE cards(Numero INTEGER, Lote INTEGER, Lan TEXT);"
                       "CREATE UNIQUE INDEX cards_numero ON cards(Numero);",
                       nullptr, nullptr, nullptr) == SQLITE_OK,
          "criar a tabela");
    return db;
}

inline sqlite3_stmt *prepareInsert(sqlite3 *db)
{
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO cards(Numero,Lote,Lan) VALUES(?,?,?)", -1, &insert, nullptr) ==
              SQLITE_OK,
          "preparar");
    return insert;
}

// One row; an empty lot or launch is stored empty, as direct validation leaves them.
inline void insertRaw(sqlite3_stmt *insert, int numero, std::optional<int> lote = {},
                      std::optional<int> lan = {})
{
    sqlite3_bind_int(insert, 1, numero);
    lote ? sqlite3_bind_int(insert, 2, *lote) : sqlite3_bind_null(insert, 2);
    lan ? sqlite3_bind_int(insert, 3, *lan) : sqlite3_bind_null(insert, 3);
    check(sqlite3_step(insert) == SQLITE_DONE, "inserir");
    sqlite3_reset(insert);
}

// The cards in the order given, in one transaction, one prepared statement.
inline double rawBulkInsertMs(const std::vector<int> &cards, std::optional<int> lote = {},
                              std::optional<int> lan = {})
{
    QTemporaryDir dir;
    sqlite3 *db = openRawRegister(WorkingFolder(dir.path()));
    sqlite3_stmt *insert = prepareInsert(db);
    QElapsedTimer clock;
    clock.start();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
    for (int numero : cards)
        insertRaw(insert, numero, lote, lan);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
    const double ms = msSince(clock);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ms;
}

// Cards 1 to last.
inline double rawBulkInsertMs(int last)
{
    std::vector<int> cards(static_cast<size_t>(last));
    std::iota(cards.begin(), cards.end(), 1);
    return rawBulkInsertMs(cards);
}
