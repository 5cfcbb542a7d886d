/*
 * Wraps one SQLite connection and its prepared statements, keeping the last error text on the
 * connection. A statement holds a pointer to its database, so the database must outlive it. A
 * statement's failures in preparing or stepping are written into that database's error text. A
 * statement that failed to prepare stays invalid and its step() reports Error. Column readers work
 * on the row of the last step() that returned Row.
 */
#include "platform/Sqlite.h"

#include <QUrl>

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open(const QString &path, Mode mode)
{
    close();
    // No mutex of SQLite's own: a connection must not be used by two threads at the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    QByteArray name = path.toUtf8();
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadOnlyUnchanging:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // The immutable flag is accepted only in URI form, so the path becomes a file: URL with
        // the parameter added.
        name = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Without a handle (no memory) there is no connection to ask, so the message comes from
        // the result code instead.
        m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        // SQLite can hand back a handle even when opening fails; it is closed so that isOpen()
        // stays false.
        close();
        return false;
    }
    // Another process (the command-line tool) may be reading the same file for a moment.
    sqlite3_busy_timeout(m_db, 5000);
    return true;
}

bool SqliteDatabase::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

void SqliteDatabase::close()
{
    if (m_db) {
        // The v2 close defers the real close until every prepared statement is finalized, so
        // statements left alive do not make it fail.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SqliteDatabase::exec(const QString &sql)
{
    if (!m_db) {
        m_error = QStringLiteral("banco de dados fechado");
        return false;
    }
    char *message = nullptr;
    // Runs every statement in the text in order and stops at the first error, whose message SQLite
    // allocates and which must be freed with sqlite3_free.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        m_error = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

qint64 SqliteDatabase::lastInsertRowid() const
{
    // -1 marks a closed connection; SQLite itself gives 0 when nothing has been inserted.
    return m_db ? sqlite3_last_insert_rowid(m_db) : -1;
}

void SqliteDatabase::setError(const QString &context)
{
    m_error = context + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
}

SqliteStatement::SqliteStatement(SqliteDatabase &db, const QString &sql) : m_db(&db)
{
    // The statement stays invalid, and the error goes to the database as for a failed prepare.
    if (!db.m_db) {
        db.m_error = QStringLiteral("banco de dados fechado");
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in the text is prepared; anything after it is ignored.
    if (sqlite3_prepare_v2(db.m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        db.setError(QStringLiteral("preparando consulta"));
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

// The moved-from statement loses its handle, so only one destructor finalizes it.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr))
{
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    // An invalid QVariant and a typed null both become SQL NULL.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Every integer type is stored as a 64-bit integer, converted through toLongLong.
        sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    default: {
        // Any other type is bound as its string form; SQLITE_TRANSIENT makes SQLite copy the bytes
        // before this local buffer goes.
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

void SqliteStatement::bindInt(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bindText(int index, QStringView text)
{
    // SQLite takes UTF-16 as it is and stores it in the file's own encoding: no copy on our side.
    sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

SqliteStatement::Step SqliteStatement::step()
{
    if (!m_stmt)
        return Step::Error;
    // Any code other than a row or the end, such as a busy or constraint failure, is reported as
    // Error with the database's message.
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        m_db->setError(QStringLiteral("executando consulta"));
        return Step::Error;
    }
}

void SqliteStatement::reset()
{
    // Reset alone keeps bound values; clearing them makes every parameter NULL until bound again.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

SqliteStatement::Stored SqliteStatement::columnType(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Stored::Integer;
    case SQLITE_FLOAT:
        return Stored::Real;
    case SQLITE_TEXT:
        return Stored::Text;
    case SQLITE_BLOB:
        return Stored::Blob;
    default:
        return Stored::Null;
    }
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqliteStatement::columnInt(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString SqliteStatement::columnText(int column) const
{
    // The text is decoded while the row is current; the view it comes from is valid only until the
    // next step or reset.
    const auto bytes = columnBytes(column);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string_view SqliteStatement::columnBytes(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives no text pointer, read as an empty view.
    if (!text)
        return {};
    // The length is read after the text call, so it counts the UTF-8 bytes of the converted value.
    return {text, size_t(sqlite3_column_bytes(m_stmt, column))};
}

QString sqlIdentifier(const QString &name)
{
    QString quoted = name;
    // Doubling each quote keeps the name one identifier: my"col becomes "my""col".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
