/*
 * Builds the card-bank database in a side file named after path with ".criando" added, then moves
 * it over path, so a failure at any step leaves path as it was. Cards up to BuiltInFaces::kCount
 * get the built-in faces, and their number sets are reserved in the generator first so that no
 * generated face repeats them. The remaining cards come from a generator with a fixed seed, so
 * every run writes the same faces.
 */
#include "carddata/FullBankDatabase.h"

#include "carddata/BuiltInFaces.h"
#include "carddata/CardBank.h"
#include "carddata/FaceGenerator.h"
#include "platform/SafeSave.h"
#include "platform/Sqlite.h"

#include <QFile>

namespace {
constexpr std::uint64_t kFullBankSeed = 0x51A7A2A0'06040002ull;
}

bool writeFullBankDatabase(const QString &path, QString *error)
{
    const QString building = path + QStringLiteral(".criando");
    // Removes a side file left by an earlier failed run, so the table is created afresh.
    QFile::remove(building);
    {
        SqliteDatabase db;
        // Journal and sync are off and all inserts share one transaction; the complete file
        // reaches path only through the final move.
        if (!db.open(building, SqliteDatabase::Mode::ReadWriteCreate) ||
            !db.exec(QStringLiteral("PRAGMA journal_mode=OFF;PRAGMA synchronous=OFF;BEGIN;"
                                    "CREATE TABLE BANCO1MI(Cartela INTEGER PRIMARY KEY, Todas TEXT);"))) {
            *error = db.errorString();
            return false;
        }
        SqliteStatement insert(db, QStringLiteral("INSERT INTO BANCO1MI VALUES(?,?)"));
        FaceGenerator generator(kFullBankSeed);
        for (int card = 1; card <= BuiltInFaces::kCount; ++card)
            generator.reserve(BuiltInFaces::face(card));
        for (int card = 1; card <= CardBank::kCardCount; ++card) {
            const std::string face =
                card <= BuiltInFaces::kCount ? std::string(BuiltInFaces::face(card)) : generator.next();
            insert.bindInt(1, card);
            insert.bind(2, QString::fromLatin1(face.data(), qsizetype(face.size())));
            if (!insert.run()) {
                *error = db.errorString();
                return false;
            }
            // Resetting lets the same prepared statement take the next card's values.
            insert.reset();
        }
        if (!db.exec(QStringLiteral("COMMIT"))) {
            *error = db.errorString();
            return false;
        }
    }
    // The database is closed at the end of the block above, before the side file is moved.
    QString why;
    if (!replaceFileAtomically(building, path, &why)) {
        *error = QStringLiteral("Não foi possível gravar %1: %2").arg(path, why);
        QFile::remove(building);
        return false;
    }
    return true;
}
