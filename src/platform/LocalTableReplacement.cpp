#include "platform/LocalTable.h"
#include "platform/SafeSave.h"

#include <QFile>
#include <QFileInfo>

// Making a table file, emptying one, and deleting one: always through SQLite on the file itself,
// so that no connection holding the file (in this process or another) loses it under its feet,
// and SQLite's own recovery deals with whatever journal a killed writer left.

namespace {

enum class Hold
{
    Alone,
    Shared,
    NoDatabase
};

// Takes the file for this connection alone, in rollback-journal mode. Switching a write-ahead file
// back to a rollback journal folds and removes its log, and succeeds only when no other connection
// has the file open; the exclusive lock is granted only when no other connection is reading or
// writing it.
Hold takeAlone(SqliteDatabase &db)
{
    {
        SqliteStatement journal(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (journal.step() != SqliteStatement::Step::Row)
            return db.wasBusy() ? Hold::Shared : Hold::NoDatabase;
        if (journal.columnText(0) != QLatin1String("delete"))
            return Hold::Shared;
    }
    if (db.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return Hold::Alone;
    return db.wasBusy() ? Hold::Shared : Hold::NoDatabase;
}

bool hasCompanions(const QString &path)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return true;
    }
    return false;
}

} // namespace

bool LocalTable::create()
{
    close();
    if (m_fields.isEmpty())
        return fail(QStringLiteral("Tabela %1 sem campos definidos.").arg(m_fileName));
    const QString path = filePath();
    // Under a name nothing stands under, the complete empty table appears in one step: a kill
    // leaves no file rather than an empty one that is no table. Journals that outlived their file
    // are SQLite's to drop, which it does on finding their file empty: the table is then made in
    // place, as it is over an existing file.
    if (!QFileInfo::exists(path) && !hasCompanions(path)) {
        bool taken = false;
        if (placeNewTable(path, &taken))
            return open();
        if (!taken)
            return false;
    }
    return createInPlace(path);
}

bool LocalTable::placeNewTable(const QString &path, bool *taken)
{
    const QString building = path + QStringLiteral(".criando");
    {
        SqliteDatabase db;
        // What a killed run left under the building's name is started over: SQLite rolls back its
        // journal, then takes it for empty.
        bool built = db.open(building, SqliteDatabase::Mode::ReadWriteCreate);
        if (built) {
            db.readAsEmpty(true);
            built =
                db.exec(QStringLiteral("BEGIN")) && writeFieldList(db) && db.exec(QStringLiteral("COMMIT"));
        }
        if (!built) {
            const QString why = db.errorString();
            db.close();
            QFile::remove(building);
            return fail(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_fileName, why));
        }
    }
    QString why;
    if (placeNewFile(building, path, &why))
        return true;
    QFile::remove(building); // closed, and never named as a table: no connection holds it
    *taken = QFileInfo::exists(path);
    return fail(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_fileName, why));
}

// In OnClose mode the replacement of a file that held tables joins the transaction close()
// commits, so that a kill leaves the table as it was last closed; a file that held nothing gets
// its empty table at once, to be a table from the start.
bool LocalTable::createInPlace(const QString &path)
{
    if (!connect(path, Access::ReadWrite, SqliteDatabase::Mode::ReadWriteCreate))
        return false;
    if (m_db.isReadOnly()) {
        m_db.close();
        return fail(cannotWrite());
    }
    // A file that is no database yet takes its journal settings once SQLite has made it one.
    const bool journalChosen = chooseJournal();
    bool heldTables = false;
    if (!replaceContent(m_mode == WriteMode::OnClose, &heldTables)) {
        const QString why = m_db.errorString();
        m_db.close();
        return fail(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_fileName, why));
    }
    if ((!journalChosen && !chooseJournal()) || !prepareStatements() || !beginWork())
        return failOpening();
    becomeOpen();
    return true;
}

// Empties the open file and gives it the defined fields in one transaction of the file itself.
// With keepPending, a file that held tables is left inside the transaction for the caller to
// commit.
bool LocalTable::replaceContent(bool keepPending, bool *heldTables)
{
    stopScan();
    const bool began = m_inTransaction || m_db.exec(QStringLiteral("BEGIN"));
    if (began && dropEverything(heldTables) && writeFieldList(m_db)) {
        if (keepPending && *heldTables) {
            m_inTransaction = true;
            return true;
        }
        if (m_db.exec(QStringLiteral("COMMIT"))) {
            m_inTransaction = false;
            return true;
        }
    }
    m_db.exec(QStringLiteral("ROLLBACK"));
    m_inTransaction = false;
    // A file SQLite cannot read as a database at all is taken for an empty one and written anew,
    // still in one transaction: a kill before its commit leaves the file as it was.
    m_db.readAsEmpty(true);
    const bool rebuilt =
        m_db.exec(QStringLiteral("BEGIN")) && writeFieldList(m_db) && m_db.exec(QStringLiteral("COMMIT"));
    m_db.readAsEmpty(false);
    if (!rebuilt)
        m_db.exec(QStringLiteral("ROLLBACK"));
    return rebuilt;
}

bool LocalTable::recreate()
{
    if (m_batchDepth > 0)
        return fail(
            QStringLiteral("A tabela %1 não pode ser esvaziada durante uma gravação.").arg(m_fileName));
    if (m_fields.isEmpty())
        return fail(QStringLiteral("Tabela %1 sem campos definidos.").arg(m_fileName));
    const QList<FieldDef> wantedFields = m_fields;
    const QStringList wantedOrdering = m_ordering;
    if (!isOpen()) {
        if (!fileExists() || !open())
            return create();
        m_fields = wantedFields;
        m_ordering = wantedOrdering;
    } else if (!requireWritable()) {
        return false;
    }
    cancel();
    // The rows pending since the table opened go with the rest: the table is to be empty either
    // way. A failure leaves the file with what it held at its last commit.
    bool heldTables = false;
    if (!replaceContent(false, &heldTables) || !prepareStatements() || !beginWork()) {
        failSql(QStringLiteral("Erro ao esvaziar a tabela"));
        const QString why = m_error;
        close();
        return fail(why);
    }
    m_state = State::Browse;
    resetCursor();
    m_count = 0;
    return true;
}

// SQLite makes sure that nobody else has the file before it goes (see takeAlone). A killed
// writer's journal is rolled back on the way, and a file that is no database at all is taken for
// an empty one, to be locked like any other.
bool LocalTable::deleteFile()
{
    close();
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return true;
    SqliteDatabase db;
    Hold hold = db.open(path, SqliteDatabase::Mode::ReadWrite) ? takeAlone(db) : Hold::Shared;
    if (hold == Hold::NoDatabase) {
        db.readAsEmpty(true);
        hold = takeAlone(db);
    }
    if (hold != Hold::Alone)
        return fail(
            QStringLiteral("O arquivo %1 não pôde ser excluído: %2").arg(m_fileName, db.errorString()));
    const bool removed = QFile::remove(path);
    db.exec(QStringLiteral("ROLLBACK"));
    if (!removed)
        return fail(QStringLiteral("O arquivo %1 não pôde ser excluído.").arg(m_fileName));
    return true;
}
