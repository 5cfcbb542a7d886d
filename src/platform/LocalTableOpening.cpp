#include "platform/LocalTable.h"

#include <QFileInfo>

// Opening a table file, the transaction an OnClose table keeps open, and closing.

QString LocalTable::cannotWrite() const
{
    return QStringLiteral("O arquivo %1 não pode ser gravado: ele ou a sua pasta é somente para leitura.")
        .arg(m_fileName);
}

bool LocalTable::open(Access access)
{
    close();
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("O arquivo %1 não foi encontrado.").arg(m_fileName));
    if (!connect(path, access, SqliteDatabase::Mode::ReadWrite) || !readStoredTable(path))
        return false;
    if (!m_readOnly && m_db.isReadOnly()) {
        // Found now rather than at the first change the operator makes, which would be lost.
        m_db.close();
        return fail(cannotWrite());
    }
    if (!m_readOnly && (!chooseJournal() || !beginWork()))
        return failOpening();
    becomeOpen();
    return true;
}

// A reader whose connection could write leaves SQLite its own recovery and tidying: the journal
// of a writer killed mid-transaction is rolled back when the reader first looks, and the log
// companions a reader of a write-ahead file makes go when the last connection closes. query_only
// keeps every statement of the reader itself from writing.
bool LocalTable::connect(const QString &path, Access access, SqliteDatabase::Mode writing)
{
    m_readOnly = access == Access::ReadOnly;
    // SQLite makes its journals beside the file: in a folder it may not write, every change fails.
    m_folderWritable = QFileInfo(QFileInfo(path).absolutePath()).isWritable();
    if (!m_readOnly && !m_folderWritable)
        return fail(cannotWrite());
    const bool readsOnly = m_readOnly && !m_folderWritable;
    if (!m_db.open(path, readsOnly ? SqliteDatabase::Mode::ReadOnly : writing) ||
        (m_readOnly && !readsOnly && !m_db.exec(QStringLiteral("PRAGMA query_only=ON")))) {
        const QString why = m_db.errorString();
        m_db.close();
        return fail(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(m_fileName, why));
    }
    return true;
}

bool LocalTable::readStoredTable(const QString &path)
{
    if (readFieldList() && prepareStatements())
        return true;
    m_db.close();
    if (!m_readOnly || m_folderWritable)
        return fail(
            QStringLiteral("O arquivo %1 não é uma tabela do sistema ou está danificado.").arg(m_fileName));
    if (!openUnchanging(path))
        return fail(QStringLiteral("O arquivo %1 não pôde ser lido: a sua pasta é somente para leitura.")
                        .arg(m_fileName));
    return true;
}

// A reader of a file kept in write-ahead mode needs a shared-memory file beside it, which SQLite
// cannot make in a folder this process may not write. Without a log beside the file no writer has
// it open, and the file holds every commit: it can be read as it stands. With a log, the latest
// commits are in the log alone, and reading past it would show an older register.
bool LocalTable::openUnchanging(const QString &path)
{
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        return false;
    if (!m_db.open(path, SqliteDatabase::Mode::ReadOnlyUnchanging))
        return false;
    if (readFieldList() && prepareStatements())
        return true;
    m_db.close();
    return false;
}

bool LocalTable::chooseJournal()
{
    // The journal mode is a wish, not a condition: while another connection (a reader, say) has
    // the file open, SQLite keeps the mode it has, which is just as safe.
    m_db.exec(m_mode == WriteMode::EachPost ? QStringLiteral("PRAGMA journal_mode=WAL")
                                            : QStringLiteral("PRAGMA journal_mode=DELETE"));
    return m_db.exec(m_mode == WriteMode::EachPost ? QStringLiteral("PRAGMA synchronous=FULL")
                                                   : QStringLiteral("PRAGMA synchronous=NORMAL"));
}

bool LocalTable::failOpening()
{
    const QString why = m_db.errorString();
    m_inTransaction = false;
    m_db.close();
    return fail(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(m_fileName, why));
}

void LocalTable::becomeOpen()
{
    ++m_opening;
    m_state = State::Browse;
    m_filterText.clear();
    m_filterField = -1;
    m_filtered = false;
    QStringList validOrdering;
    for (const QString &name : std::as_const(m_ordering)) {
        if (fieldIndex(name) >= 0)
            validOrdering << name;
    }
    m_ordering = validOrdering;
    m_scan = {};
    resetCursor();
    first();
}

bool LocalTable::beginWork()
{
    // Every post of an EachPost table is its own transaction, unless a batch groups them.
    if (m_mode == WriteMode::EachPost || m_inTransaction)
        return true;
    if (!m_db.exec(QStringLiteral("BEGIN")))
        return false;
    m_inTransaction = true;
    return true;
}

bool LocalTable::commitWork()
{
    if (!m_inTransaction)
        return true;
    stopScan();
    if (!m_db.exec(QStringLiteral("COMMIT")))
        return false;
    m_inTransaction = false;
    return true;
}

bool LocalTable::close()
{
    if (!m_db.isOpen())
        return true;
    stopScan();
    bool ok = true;
    QString failure;
    if (m_state == State::Insert || m_state == State::Edit) {
        if (!post()) {
            ok = false;
            failure = m_error;
            cancel();
        }
    }
    // A batch nobody committed is undone, as dropping it would have done: closing never turns
    // work meant to be rolled back into work kept.
    if (m_batchDepth > 0) {
        m_db.exec(QStringLiteral("ROLLBACK TO lote1"));
        m_db.exec(QStringLiteral("RELEASE lote1"));
        m_batchDepth = 0;
    }
    if (!commitWork()) {
        ok = false;
        failSql(QStringLiteral("Erro ao gravar a tabela"));
        failure = failure.isEmpty() ? m_error : failure + QLatin1Char('\n') + m_error;
        m_db.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
    }
    for (SqliteStatement *statement : {&m_insert, &m_insertMany, &m_update, &m_delete, &m_fetch, &m_scan})
        *statement = {};
    m_db.close();
    m_state = State::Inactive;
    resetCursor();
    if (!ok)
        m_error = failure;
    return ok;
}

bool LocalTable::structureIsSound(Check kind)
{
    if (!isOpen())
        return false;
    // One finding is enough to refuse the file; SQLite would otherwise list up to a hundred.
    SqliteStatement check(m_db, kind == Check::Whole ? QStringLiteral("PRAGMA integrity_check(1)")
                                                     : QStringLiteral("PRAGMA quick_check(1)"));
    return check.isValid() && check.step() == SqliteStatement::Step::Row &&
           check.columnText(0) == QLatin1String("ok");
}
