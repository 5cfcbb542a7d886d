#pragma once

#include <QString>
#include <QVariant>

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Small RAII wrappers over libsqlite3: a connection and a prepared statement. Errors are
// reported through return values and errorString(), never by exceptions.
class SqliteDatabase
{
public:
    enum class Mode
    {
        ReadOnly,
        // Read without locks or journals, as a file nobody changes: for a file in a folder this
        // process may not write, where SQLite could not make the companions a reader needs.
        ReadOnlyUnchanging,
        ReadWrite,
        ReadWriteCreate
    };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    bool open(const QString &path, Mode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // SQLite opens a write-protected file for reading only, even when asked for writing.
    bool isReadOnly() const;

    // Runs one or more statements that return no rows.
    bool exec(const QString &sql);
    QString errorString() const { return m_error; }
    qint64 lastInsertRowid() const;
    sqlite3 *handle() const { return m_db; }

private:
    friend class SqliteStatement;
    void setError(const QString &context);

    sqlite3 *m_db = nullptr;
    QString m_error;
};

class SqliteStatement
{
public:
    SqliteStatement() = default;
    SqliteStatement(SqliteDatabase &db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }

    // Binding is 1-based, as in SQLite.
    void bind(int index, const QVariant &value);
    void bindInt(int index, qint64 value);
    void bindText(int index, QStringView text);
    void bindNull(int index);

    enum class Step
    {
        Row,
        Done,
        Error
    };
    Step step();
    bool run() { return step() == Step::Done; } // for statements without result rows
    // Ready to run again, with every parameter unbound.
    void reset();

    // The storage class of a result column of the current row.
    enum class Stored
    {
        Null,
        Integer,
        Real,
        Text,
        Blob
    };
    Stored columnType(int column) const;
    int columnCount() const;
    bool isNull(int column) const;
    qint64 columnInt(int column) const;
    QString columnText(int column) const;
    std::string_view columnBytes(int column) const;

private:
    SqliteDatabase *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// Quotes an identifier for use in SQL ("a""b").
QString sqlIdentifier(const QString &name);
