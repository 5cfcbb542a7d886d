#include "platform/LocalTable.h"

#include "platform/FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Inside each file: the rows, and the field list with types and sizes.
const QString kRowsTable = QStringLiteral("data");
const QString kFieldListTable = QStringLiteral("localtable_fields");

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    }
    return {};
}

bool typeFromName(const QString &name, FieldType *type)
{
    for (FieldType candidate : {FieldType::Integer, FieldType::String, FieldType::Boolean}) {
        if (typeName(candidate) == name) {
            *type = candidate;
            return true;
        }
    }
    return false;
}

QString sqlType(FieldType type)
{
    return type == FieldType::String ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

bool fitsInteger(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

// Journals SQLite may keep beside a database file.
const QStringList kCompanionSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm"),
                                        QStringLiteral("-journal")};

void removeCompanions(const QString &path)
{
    for (const QString &suffix : kCompanionSuffixes)
        QFile::remove(path + suffix);
}

void removeWithCompanions(const QString &path)
{
    QFile::remove(path);
    removeCompanions(path);
}

// A writer killed in the middle of a transaction leaves a journal that only a connection able to
// write may roll back; a reader alone would take the half-written file for damage. Reading once
// through such a connection brings the file back to its last commit, as SQLite promises.
void recoverUnfinishedWrite(const QString &path)
{
    if (!QFileInfo::exists(path + QStringLiteral("-journal")))
        return;
    SqliteDatabase writer;
    if (writer.open(path, SqliteDatabase::Mode::ReadWrite))
        writer.exec(QStringLiteral("PRAGMA schema_version"));
}

// Folds any journal of an existing database back into its main file, so that the file can be
// replaced by a rename without a stale journal being applied to its successor.
void settleJournals(const QString &path)
{
    SqliteDatabase db;
    if (db.open(path, SqliteDatabase::Mode::ReadWrite) &&
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
        return;
    db.close();
    for (const QString &suffix : kCompanionSuffixes)
        QFile::remove(path + suffix);
}

} // namespace

LocalTable::LocalTable(const WorkingFolder &folder, QString fileName, WriteMode mode)
    : m_folder(folder), m_fileName(std::move(fileName)), m_mode(mode)
{
}

LocalTable::~LocalTable()
{
    close();
}

QString LocalTable::filePath() const
{
    return m_folder.resolve(m_fileName);
}

bool LocalTable::fileExists() const
{
    return QFileInfo::exists(filePath());
}

void LocalTable::defineFields(QList<FieldDef> fields)
{
    m_fields = std::move(fields);
}

int LocalTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool LocalTable::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool LocalTable::failSql(const QString &context)
{
    return fail(QStringLiteral("%1 (%2): %3").arg(context, m_fileName, m_db.errorString()));
}

bool LocalTable::requireWritable()
{
    if (!isOpen())
        return fail(QStringLiteral("A tabela %1 não está aberta.").arg(m_fileName));
    if (m_readOnly)
        return fail(QStringLiteral("A tabela %1 foi aberta só para leitura.").arg(m_fileName));
    return true;
}

QString LocalTable::columnList() const
{
    QStringList names;
    for (const FieldDef &f : m_fields)
        names << sqlIdentifier(f.name);
    return names.join(QLatin1Char(','));
}

// --- files -------------------------------------------------------------------------------

bool LocalTable::writeFieldList(SqliteDatabase &db) const
{
    QStringList columns;
    for (const FieldDef &f : m_fields)
        columns << sqlIdentifier(f.name) + QLatin1Char(' ') + sqlType(f.type);
    if (!db.exec(QStringLiteral("CREATE TABLE %1(position INTEGER, name TEXT, type TEXT, size INTEGER);"
                                "CREATE TABLE %2(%3);")
                     .arg(kFieldListTable, kRowsTable, columns.join(QLatin1Char(',')))))
        return false;
    SqliteStatement insert(db, QStringLiteral("INSERT INTO %1 VALUES(?,?,?,?)").arg(kFieldListTable));
    for (int i = 0; i < m_fields.size(); ++i) {
        insert.bindInt(1, i);
        insert.bindText(2, m_fields[i].name);
        insert.bindText(3, typeName(m_fields[i].type));
        insert.bindInt(4, m_fields[i].size);
        const bool stored = insert.run();
        insert.reset();
        if (!stored)
            return false;
    }
    return insert.isValid();
}

bool LocalTable::create()
{
    close();
    if (m_fields.isEmpty())
        return fail(QStringLiteral("Tabela %1 sem campos definidos.").arg(m_fileName));

    // Build the empty table beside the target and rename it into place: a reader, or a kill,
    // sees either the previous file or the complete new one.
    const QString target = filePath();
    const QString building = target + QStringLiteral(".criando");
    removeWithCompanions(building);
    {
        SqliteDatabase db;
        if (!db.open(building, SqliteDatabase::Mode::ReadWriteCreate))
            return fail(
                QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_fileName, db.errorString()));
        if (!db.exec(QStringLiteral("BEGIN")) || !writeFieldList(db) || !db.exec(QStringLiteral("COMMIT"))) {
            const QString why = db.errorString();
            db.close();
            removeWithCompanions(building);
            return fail(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_fileName, why));
        }
    }
    // The old file's journals go first: left beside the new file, SQLite would apply them to it.
    if (QFileInfo::exists(target))
        settleJournals(target);
    removeCompanions(target);
    QString why;
    if (!replaceFileAtomically(building, target, &why)) {
        removeWithCompanions(building);
        return fail(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_fileName, why));
    }
    return openFile(target, Access::ReadWrite);
}

bool LocalTable::open(Access access)
{
    close();
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("O arquivo %1 não foi encontrado.").arg(m_fileName));
    return openFile(path, access);
}

bool LocalTable::openFile(const QString &path, Access access)
{
    m_readOnly = access == Access::ReadOnly;
    const QString cannotWrite =
        QStringLiteral("O arquivo %1 não pode ser gravado: ele ou a sua pasta é somente para leitura.")
            .arg(m_fileName);
    // SQLite makes its journals beside the file: in a folder it may not write, every change fails.
    const bool folderWritable = QFileInfo(QFileInfo(path).absolutePath()).isWritable();
    if (!m_readOnly && !folderWritable)
        return fail(cannotWrite);
    if (m_readOnly)
        recoverUnfinishedWrite(path);
    m_walLeftByReading = m_readOnly && !QFileInfo::exists(path + QStringLiteral("-wal"));
    if (!m_db.open(path, m_readOnly ? SqliteDatabase::Mode::ReadOnly : SqliteDatabase::Mode::ReadWrite))
        return fail(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(m_fileName, m_db.errorString()));
    const QString damaged =
        QStringLiteral("O arquivo %1 não é uma tabela do sistema ou está danificado.").arg(m_fileName);
    if (!readFieldList() || !prepareStatements()) {
        m_db.close();
        if (!m_readOnly || folderWritable)
            return fail(damaged);
        if (!openUnchanging(path))
            return fail(QStringLiteral("O arquivo %1 não pôde ser lido: a sua pasta é somente para leitura.")
                            .arg(m_fileName));
    }
    if (!m_readOnly && m_db.isReadOnly()) {
        // Found now rather than at the first change the operator makes, which would be lost.
        m_db.close();
        return fail(cannotWrite);
    }
    if (!m_readOnly) {
        // The journal mode is a wish, not a condition: while another connection (a reader, say)
        // has the file open, SQLite keeps the mode it has, which is just as safe.
        m_db.exec(m_mode == WriteMode::EachPost ? QStringLiteral("PRAGMA journal_mode=WAL")
                                                : QStringLiteral("PRAGMA journal_mode=DELETE"));
        const QString synchronous = m_mode == WriteMode::EachPost
                                        ? QStringLiteral("PRAGMA synchronous=FULL")
                                        : QStringLiteral("PRAGMA synchronous=NORMAL");
        if (!m_db.exec(synchronous) || !beginWork()) {
            const QString why = m_db.errorString();
            m_db.close();
            return fail(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(m_fileName, why));
        }
    }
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
    m_walLeftByReading = false;
    if (!m_db.open(path, SqliteDatabase::Mode::ReadOnlyUnchanging))
        return false;
    if (readFieldList() && prepareStatements())
        return true;
    m_db.close();
    return false;
}

bool LocalTable::readFieldList()
{
    SqliteStatement query(
        m_db, QStringLiteral("SELECT name, type, size FROM %1 ORDER BY position").arg(kFieldListTable));
    if (!query.isValid())
        return false;
    QList<FieldDef> fields;
    SqliteStatement::Step step;
    while ((step = query.step()) == SqliteStatement::Step::Row) {
        FieldDef f;
        f.name = query.columnText(0);
        if (f.name.isEmpty() || !typeFromName(query.columnText(1), &f.type))
            return false;
        f.size = int(query.columnInt(2));
        fields << f;
    }
    if (step == SqliteStatement::Step::Error || fields.isEmpty())
        return false;
    m_fields = fields;
    // Every listed field must exist in the rows' table.
    SqliteStatement probe(m_db, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(columnList(), kRowsTable));
    return probe.isValid();
}

bool LocalTable::prepareStatements()
{
    m_fetch = SqliteStatement(
        m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(columnList(), kRowsTable));
    m_scan = {};
    m_insertMany = {};
    if (m_readOnly) {
        m_insert = {};
        m_update = {};
        m_delete = {};
        return m_fetch.isValid();
    }
    QStringList marks, assignments;
    for (const FieldDef &f : std::as_const(m_fields)) {
        marks << QStringLiteral("?");
        assignments << sqlIdentifier(f.name) + QStringLiteral("=?");
    }
    m_insert = SqliteStatement(m_db, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                         .arg(kRowsTable, columnList(), marks.join(QLatin1Char(','))));
    m_update = SqliteStatement(
        m_db,
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(kRowsTable, assignments.join(QLatin1Char(','))));
    m_delete = SqliteStatement(m_db, QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(kRowsTable));
    return m_insert.isValid() && m_update.isValid() && m_delete.isValid() && m_fetch.isValid();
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
    if (m_walLeftByReading)
        tidyWalLeftByReading();
    m_state = State::Inactive;
    resetCursor();
    if (!ok)
        m_error = failure;
    return ok;
}

// A reader of a file kept in WAL mode makes the WAL companions, but may not delete them: only a
// connection that could write does that when it is the last one out. Opening such a connection
// for a moment removes them exactly when no one else is using the file, and writes nothing.
void LocalTable::tidyWalLeftByReading()
{
    m_walLeftByReading = false;
    const QString path = filePath();
    if (!QFileInfo::exists(path + QStringLiteral("-wal")))
        return;
    SqliteDatabase writer;
    // SQLite looks at the WAL only once something is read.
    if (writer.open(path, SqliteDatabase::Mode::ReadWrite))
        writer.exec(QStringLiteral("PRAGMA schema_version"));
}

bool LocalTable::deleteFile()
{
    close();
    const QString path = filePath();
    removeWithCompanions(path);
    return !QFileInfo::exists(path);
}

bool LocalTable::structureIsSound()
{
    if (!isOpen())
        return false;
    // One finding is enough to refuse the file; SQLite would otherwise list up to a hundred.
    SqliteStatement check(m_db, QStringLiteral("PRAGMA quick_check(1)"));
    return check.isValid() && check.step() == SqliteStatement::Step::Row &&
           check.columnText(0) == QLatin1String("ok");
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
        if (!fileExists() || !openFile(filePath(), Access::ReadWrite))
            return create();
        m_fields = wantedFields;
        m_ordering = wantedOrdering;
    } else if (!requireWritable()) {
        return false;
    }
    cancel();
    stopScan();
    // The rows pending since the table opened go with the rest: the table is to be empty either way.
    const bool emptied =
        (m_inTransaction || m_db.exec(QStringLiteral("BEGIN"))) &&
        m_db.exec(QStringLiteral("DROP TABLE %1; DROP TABLE %2;").arg(kRowsTable, kFieldListTable)) &&
        writeFieldList(m_db) && m_db.exec(QStringLiteral("COMMIT"));
    if (!emptied) {
        failSql(QStringLiteral("Erro ao esvaziar a tabela"));
        const QString why = m_error;
        // Half an emptying must not reach the file through close(): the file keeps what it held
        // at its last commit.
        m_db.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
        close();
        return fail(why);
    }
    m_inTransaction = false;
    if (!prepareStatements() || !beginWork()) {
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

// --- editing -----------------------------------------------------------------------------

void LocalTable::resetCursor()
{
    clearCurrent();
    m_buffer.clear();
    m_eof = m_bof = true;
    forgetPositions();
}

void LocalTable::clearCurrent()
{
    m_currentRowid = -1;
    m_current.clear();
    m_position = -1;
}

bool LocalTable::insert()
{
    if (!requireWritable())
        return false;
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    m_buffer = QVariantList(m_fields.size());
    m_state = State::Insert;
    return true;
}

bool LocalTable::edit()
{
    if (!requireWritable())
        return false;
    if (m_currentRowid < 0)
        return fail(QStringLiteral("A tabela %1 não tem registro para editar.").arg(m_fileName));
    if (m_state == State::Edit)
        return true;
    m_buffer = m_current;
    m_state = State::Edit;
    return true;
}

bool LocalTable::convert(int index, const QVariant &value, QVariant *out)
{
    const FieldDef &f = m_fields[index];
    if (!value.isValid() || value.isNull()) {
        *out = QVariant();
        return true;
    }
    switch (f.type) {
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong number = value.typeId() == QMetaType::QString
                                     ? value.toString().trimmed().toLongLong(&ok)
                                     : value.toLongLong(&ok);
        if (!ok || !fitsInteger(number))
            return fail(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2.")
                            .arg(value.toString(), f.name));
        *out = int(number);
        return true;
    }
    case FieldType::String:
        *out = value.toString().left(f.size > 0 ? f.size : -1);
        return true;
    case FieldType::Boolean:
        *out = value.toBool();
        return true;
    }
    return false;
}

bool LocalTable::setField(const QString &name, const QVariant &value)
{
    if (m_state != State::Insert && m_state != State::Edit)
        return fail(QStringLiteral("A tabela %1 não está em edição.").arg(m_fileName));
    const int index = fieldIndex(name);
    if (index < 0)
        return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(name, m_fileName));
    return convert(index, value, &m_buffer[index]);
}

bool LocalTable::bufferMatchesFilter() const
{
    return !m_filtered || m_filterField < 0 || m_buffer.value(m_filterField) == m_filterValue;
}

// Whether the edited row may have changed its place among the visible rows.
bool LocalTable::keyOrFilterChanged() const
{
    for (const QString &name : m_ordering) {
        const int index = fieldIndex(name);
        if (m_buffer.value(index) != m_current.value(index))
            return true;
    }
    return m_filtered && m_filterField >= 0 &&
           m_buffer.value(m_filterField) != m_current.value(m_filterField);
}

bool LocalTable::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return true;
    if (!requireWritable())
        return false;
    stopScan();
    SqliteStatement &statement = m_state == State::Insert ? m_insert : m_update;
    for (int i = 0; i < m_buffer.size(); ++i)
        statement.bind(i + 1, m_buffer[i]);
    if (m_state == State::Edit)
        statement.bindInt(int(m_buffer.size()) + 1, m_currentRowid);
    const bool ok = statement.run();
    statement.reset();
    if (!ok) {
        if (m_db.errorString().contains(QLatin1String("UNIQUE")))
            return fail(QStringLiteral("Chave duplicada: já existe um registro com esse valor em %1.")
                            .arg(m_fileName));
        return failSql(QStringLiteral("Erro ao gravar o registro"));
    }
    if (m_state == State::Insert) {
        m_currentRowid = m_db.lastInsertRowid();
        const bool visible = bufferMatchesFilter();
        const std::optional<int> count = m_count;
        forgetPositions();
        if (count && visible)
            m_count = *count + 1;
    } else if (keyOrFilterChanged()) {
        forgetPositions();
    }
    m_current = m_buffer;
    m_buffer.clear();
    m_state = State::Browse;
    m_eof = m_bof = false;
    return true;
}

void LocalTable::cancel()
{
    if (m_state == State::Insert || m_state == State::Edit)
        m_state = State::Browse;
    m_buffer.clear();
}

bool LocalTable::appendRecord(const QVariantList &values)
{
    if (!insert())
        return false;
    for (int i = 0; i < m_fields.size() && i < values.size(); ++i) {
        if (!convert(i, values[i], &m_buffer[i])) {
            cancel();
            return false;
        }
    }
    if (!post()) {
        cancel();
        return false;
    }
    return true;
}

// Rows a statement of appendRows: as many as the oldest SQLite's 999 parameters hold, up to 100.
int LocalTable::rowsPerInsert() const
{
    return int(std::clamp<qsizetype>(999 / std::max<qsizetype>(m_fields.size(), 1), 1, 100));
}

bool LocalTable::appendRows(std::span<const std::optional<qint64>> values)
{
    if (!requireWritable())
        return false;
    const qsizetype width = m_fields.size();
    if (values.size() % width != 0)
        return fail(QStringLiteral("Linhas incompletas para a tabela %1.").arg(m_fileName));
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldDef &f = m_fields[qsizetype(i) % width];
        if (f.type == FieldType::String || (values[i] && !fitsInteger(*values[i])))
            return fail(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2 de %3.")
                            .arg(values[i] ? QString::number(*values[i]) : QString(), f.name, m_fileName));
    }
    const size_t manyValues = size_t(width) * size_t(rowsPerInsert());
    if (!m_insertMany.isValid() && values.size() >= manyValues) {
        QStringList rows;
        const QString marks = QLatin1Char('(') +
                              QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) +
                              QLatin1Char(')');
        rows.fill(marks, rowsPerInsert());
        // OR FAIL: with the default ABORT, SQLite would copy every page the statement changes
        // aside, to undo the statement alone; a failure here undoes the whole batch instead.
        m_insertMany = SqliteStatement(m_db, QStringLiteral("INSERT OR FAIL INTO %1(%2) VALUES %3")
                                                 .arg(kRowsTable, columnList(), rows.join(QLatin1Char(','))));
        if (!m_insertMany.isValid())
            return failSql(QStringLiteral("Erro ao gravar o registro"));
    }
    // Outside a batch the rows are one change of their own, all or none (a single row is so by
    // itself). Inside one, no savepoint is added: SQLite would copy aside every page changed under
    // it, and a failure undoes the batch anyway.
    std::optional<Batch> ownBatch;
    if (m_batchDepth == 0 && values.size() > size_t(width))
        ownBatch.emplace(*this);
    stopScan();
    const std::optional<int> count = m_count;
    forgetPositions();
    for (size_t at = 0; at < values.size();) {
        SqliteStatement &insert = values.size() - at >= manyValues ? m_insertMany : m_insert;
        const size_t take = &insert == &m_insertMany ? manyValues : size_t(width);
        for (size_t k = 0; k < take; ++k) {
            const std::optional<qint64> &value = values[at + k];
            const bool boolean = m_fields[qsizetype(k) % width].type == FieldType::Boolean;
            value ? insert.bindInt(int(k) + 1, boolean ? *value != 0 : *value) : insert.bindNull(int(k) + 1);
        }
        const bool stored = insert.run();
        insert.reset();
        if (!stored)
            return failInsert();
        at += take;
    }
    if (ownBatch && !ownBatch->commit())
        return false;
    if (count && !m_filtered)
        m_count = *count + int(values.size() / size_t(width));
    return true;
}

bool LocalTable::remove()
{
    if (!requireWritable())
        return false;
    if (m_currentRowid < 0)
        return fail(QStringLiteral("A tabela %1 não tem registro para excluir.").arg(m_fileName));
    cancel();
    // The row that follows the deleted one becomes current, as the operator expects.
    const bool placed = ensurePosition() && ensureRows();
    stopScan();
    m_delete.bindInt(1, m_currentRowid);
    const bool ok = m_delete.run();
    m_delete.reset();
    if (!ok)
        return failSql(QStringLiteral("Erro ao excluir o registro"));
    if (placed) {
        m_rows.erase(m_rows.begin() + m_position);
        m_count = int(m_rows.size());
        const int next = std::min(m_position, int(m_rows.size()) - 1);
        clearCurrent();
        if (next >= 0)
            goToPosition(next);
        else
            m_eof = m_bof = true;
    } else {
        resetCursor();
        first();
    }
    m_eof = m_rows.empty();
    notifyScroll();
    return true;
}

bool LocalTable::removeRows(const std::vector<qint64> &rowIds)
{
    if (!requireWritable())
        return false;
    cancel();
    stopScan();
    for (const qint64 rowId : rowIds) {
        m_delete.bindInt(1, rowId);
        const bool ok = m_delete.run();
        m_delete.reset();
        if (!ok) {
            forgetPositions();
            return failSql(QStringLiteral("Erro ao excluir o registro"));
        }
    }
    // The current row may be among those gone: the walk starts again at the first row.
    resetCursor();
    first();
    return true;
}

QVariant LocalTable::field(const QString &name) const
{
    return field(fieldIndex(name));
}

QVariant LocalTable::field(int index) const
{
    const QVariantList &row = (m_state == State::Insert || m_state == State::Edit) ? m_buffer : m_current;
    if (index < 0 || index >= row.size())
        return {};
    return row[index];
}

QVariant LocalTable::fromColumn(const SqliteStatement &statement, int column, int index) const
{
    if (statement.isNull(column))
        return {};
    switch (m_fields[index].type) {
    case FieldType::Integer:
        return int(statement.columnInt(column));
    case FieldType::Boolean:
        return statement.columnInt(column) != 0;
    case FieldType::String:
        return statement.columnText(column);
    }
    return {};
}

// --- navigation --------------------------------------------------------------------------

QString LocalTable::orderClause() const
{
    QStringList keys;
    for (const QString &name : m_ordering)
        keys << sqlIdentifier(m_fields[fieldIndex(name)].name);
    keys << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + keys.join(QLatin1Char(','));
}

QString LocalTable::filterClause() const
{
    if (!m_filtered || m_filterField < 0)
        return {};
    return QStringLiteral(" WHERE %1 IS ?").arg(sqlIdentifier(m_fields[m_filterField].name));
}

QString LocalTable::selectSql(const QString &columns) const
{
    return QStringLiteral("SELECT %1 FROM %2").arg(columns, kRowsTable) + filterClause() + orderClause();
}

void LocalTable::bindFilter(SqliteStatement &statement, int firstIndex) const
{
    if (m_filtered && m_filterField >= 0)
        statement.bind(firstIndex, m_filterValue);
}

// The ordered pass: one statement walking the visible rows in order, as long as nothing is written.
bool LocalTable::startScan()
{
    stopScan();
    if (!m_scan.isValid())
        m_scan = SqliteStatement(m_db, selectSql(QStringLiteral("rowid,") + columnList()));
    if (!m_scan.isValid())
        return failSql(QStringLiteral("Erro ao ler a tabela"));
    bindFilter(m_scan, 1);
    m_scanLive = true;
    m_scanPosition = -1;
    return true;
}

bool LocalTable::stepScan()
{
    switch (m_scan.step()) {
    case SqliteStatement::Step::Row:
        ++m_scanPosition;
        m_currentRowid = m_scan.columnInt(0);
        m_current.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            m_current[i] = fromColumn(m_scan, i + 1, i);
        return true;
    case SqliteStatement::Step::Done:
        // Every visible row has been seen: their number is known now.
        if (!m_count)
            m_count = m_scanPosition + 1;
        break;
    case SqliteStatement::Step::Error:
        failSql(QStringLiteral("Erro ao ler a tabela"));
        break;
    }
    stopScan();
    return false;
}

// A write, a commit or a new pass ends the pass under way: the statement must not keep reading
// rows that are changing under it, nor hold the file's read lock.
void LocalTable::stopScan()
{
    if (!m_scanLive)
        return;
    m_scan.reset();
    m_scanLive = false;
    m_scanPosition = -1;
}

void LocalTable::forgetPositions()
{
    stopScan();
    m_rowsValid = false;
    m_rows.clear();
    m_position = -1;
    m_count.reset();
}

bool LocalTable::ensureRows() const
{
    if (m_rowsValid)
        return true;
    if (!m_db.isOpen())
        return false;
    auto &db = const_cast<SqliteDatabase &>(m_db);
    SqliteStatement query(db, selectSql(QStringLiteral("rowid")));
    bindFilter(query, 1);
    m_rows.clear();
    SqliteStatement::Step step;
    while ((step = query.step()) == SqliteStatement::Step::Row)
        m_rows.push_back(query.columnInt(0));
    if (step == SqliteStatement::Step::Error) {
        m_rows.clear();
        return false;
    }
    m_rowsValid = true;
    m_count = int(m_rows.size());
    if (m_position >= 0 && (m_position >= int(m_rows.size()) || m_rows[size_t(m_position)] != m_currentRowid))
        m_position = -1;
    return true;
}

bool LocalTable::ensurePosition() const
{
    if (m_position >= 0)
        return true;
    if (m_currentRowid < 0 || !ensureRows())
        return false;
    const auto it = std::find(m_rows.begin(), m_rows.end(), m_currentRowid);
    m_position = it == m_rows.end() ? -1 : int(it - m_rows.begin());
    return m_position >= 0;
}

QVariantList LocalTable::recordAt(int position) const
{
    QVariantList values;
    if (!ensureRows() || position < 0 || position >= int(m_rows.size()))
        return values;
    auto &fetch = const_cast<SqliteStatement &>(m_fetch);
    fetch.bindInt(1, m_rows[size_t(position)]);
    if (fetch.step() == SqliteStatement::Step::Row) {
        for (int i = 0; i < m_fields.size(); ++i)
            values << fromColumn(fetch, i, i);
    }
    fetch.reset();
    return values;
}

bool LocalTable::fetchRow(qint64 rowid)
{
    m_fetch.bindInt(1, rowid);
    const bool found = m_fetch.step() == SqliteStatement::Step::Row;
    if (found) {
        m_current.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            m_current[i] = fromColumn(m_fetch, i, i);
        m_currentRowid = rowid;
    }
    m_fetch.reset();
    return found;
}

// Moves without telling anyone: the public moves set the end flags and run the after-scroll.
bool LocalTable::goToPosition(int position)
{
    if (position < 0)
        return false;
    if (m_scanLive && position == m_scanPosition + 1) {
        if (!stepScan())
            return false;
        m_position = position;
        return true;
    }
    if (position == 0 && !m_rowsValid) {
        if (!startScan() || !stepScan())
            return false;
        m_position = 0;
        return true;
    }
    stopScan(); // a jump leaves the pass behind
    if (!ensureRows() || position >= int(m_rows.size()) || !fetchRow(m_rows[size_t(position)]))
        return false;
    m_position = position;
    return true;
}

bool LocalTable::moveToRowid(qint64 rowid)
{
    stopScan();
    if (!fetchRow(rowid))
        return false;
    m_position = -1; // found again when the program navigates from here
    m_eof = m_bof = false;
    notifyScroll();
    return true;
}

void LocalTable::notifyScroll()
{
    if (m_afterScroll)
        m_afterScroll();
}

bool LocalTable::first()
{
    cancel();
    if (!isOpen())
        return false;
    m_bof = true;
    stopScan();
    m_position = -1;
    if (!startScan() || !stepScan()) {
        clearCurrent();
        m_eof = true;
        return false;
    }
    m_position = 0;
    m_eof = false;
    notifyScroll();
    return true;
}

bool LocalTable::last()
{
    cancel();
    if (!isOpen() || !ensureRows())
        return false;
    m_eof = true;
    m_bof = m_rows.empty();
    if (m_rows.empty()) {
        clearCurrent();
        return false;
    }
    goToPosition(int(m_rows.size()) - 1);
    notifyScroll();
    return true;
}

// Without a place among the visible rows, a walk starts again at the first row, unless the rows
// could not be listed at all: then starting again would repeat rows for ever on a damaged file.
bool LocalTable::unreadableRows()
{
    if (m_currentRowid < 0 || m_rowsValid)
        return false;
    m_eof = m_bof = true;
    failSql(QStringLiteral("Erro ao ler a tabela"));
    return true;
}

bool LocalTable::next()
{
    cancel();
    if (!isOpen())
        return false;
    if (!ensurePosition())
        return unreadableRows() ? false : first();
    m_bof = false;
    if (!goToPosition(m_position + 1)) {
        m_eof = true;
        return false;
    }
    m_eof = false;
    notifyScroll();
    return true;
}

bool LocalTable::prior()
{
    cancel();
    if (!isOpen())
        return false;
    if (!ensurePosition())
        return unreadableRows() ? false : first();
    m_eof = false;
    if (m_position <= 0 || !goToPosition(m_position - 1)) {
        m_bof = true;
        return false;
    }
    m_bof = false;
    notifyScroll();
    return true;
}

int LocalTable::recordCount() const
{
    if (!m_db.isOpen())
        return 0;
    if (m_count)
        return *m_count;
    auto &db = const_cast<SqliteDatabase &>(m_db);
    SqliteStatement query(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(kRowsTable) + filterClause());
    bindFilter(query, 1);
    if (query.step() != SqliteStatement::Step::Row)
        return 0;
    m_count = int(query.columnInt(0));
    return *m_count;
}

int LocalTable::position() const
{
    return ensurePosition() ? m_position : -1;
}

bool LocalTable::moveTo(int position)
{
    cancel();
    if (!isOpen() || position < 0)
        return false;
    if (position == m_position && m_currentRowid >= 0)
        return true;
    if (!goToPosition(position))
        return false;
    m_bof = position == 0;
    m_eof = false;
    notifyScroll();
    return true;
}

bool LocalTable::locate(const QStringList &fieldNames, const QVariantList &values)
{
    cancel();
    if (!isOpen() || fieldNames.isEmpty() || fieldNames.size() != values.size())
        return false;
    QStringList conditions;
    QVariantList bound;
    for (int i = 0; i < fieldNames.size(); ++i) {
        const int index = fieldIndex(fieldNames[i]);
        QVariant value;
        if (index < 0 || !convert(index, values[i], &value))
            return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(fieldNames[i], m_fileName));
        conditions << sqlIdentifier(m_fields[index].name) + QStringLiteral(" IS ?");
        bound << value;
    }
    QString where = filterClause();
    where +=
        (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + conditions.join(" AND ");
    SqliteStatement query(m_db, QStringLiteral("SELECT rowid FROM %1").arg(kRowsTable) + where +
                                    orderClause() + QStringLiteral(" LIMIT 1"));
    int next = 1;
    if (m_filtered && m_filterField >= 0)
        bindFilter(query, next++);
    for (const QVariant &value : std::as_const(bound))
        query.bind(next++, value);
    if (query.step() != SqliteStatement::Step::Row)
        return false;
    return moveToRowid(query.columnInt(0));
}

bool LocalTable::findKey(const QVariantList &values)
{
    if (m_ordering.isEmpty() || values.size() > m_ordering.size())
        return false;
    return locate(m_ordering.mid(0, values.size()), values);
}

bool LocalTable::setOrdering(const QStringList &fieldNames)
{
    for (const QString &name : fieldNames) {
        if (isOpen() && fieldIndex(name) < 0)
            return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(name, m_fileName));
    }
    m_ordering = fieldNames;
    forgetPositions();
    m_scan = {};
    return true;
}

bool LocalTable::addIndex(const QString &name, const QStringList &fieldNames, IndexOptions options)
{
    if (!requireWritable())
        return false;
    QStringList columns;
    for (const QString &f : fieldNames) {
        const int index = fieldIndex(f);
        if (index < 0)
            return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(f, m_fileName));
        columns << sqlIdentifier(m_fields[index].name);
    }
    const bool unique = options.unique || options.primary;
    stopScan();
    const QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3(%4)")
                            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), sqlIdentifier(name),
                                 kRowsTable, columns.join(QLatin1Char(',')));
    if (!m_db.exec(sql))
        return failSql(QStringLiteral("Erro ao criar o índice %1").arg(name));
    return true;
}

bool LocalTable::setFilter(const QString &expression)
{
    const QString text = expression.trimmed();
    if (text.isEmpty()) {
        m_filterText.clear();
        m_filterField = -1;
        m_filterValue = {};
        m_filtered = false;
    } else {
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const int index = equals > 0 ? fieldIndex(text.left(equals).trimmed()) : -1;
        if (index < 0)
            return fail(QStringLiteral("Filtro inválido: %1").arg(expression));
        QString valueText = text.mid(equals + 1).trimmed();
        if (valueText.size() >= 2 && valueText.startsWith(QLatin1Char('\'')) &&
            valueText.endsWith(QLatin1Char('\'')))
            valueText = valueText.mid(1, valueText.size() - 2);
        QVariant value;
        if (!convert(index, valueText, &value))
            return fail(QStringLiteral("Filtro inválido: %1").arg(expression));
        m_filterText = text;
        m_filterField = index;
        m_filterValue = value;
        m_filtered = true;
    }
    forgetPositions();
    m_scan = {};
    if (isOpen())
        first();
    return true;
}

void LocalTable::setFiltered(bool on)
{
    m_filtered = on && m_filterField >= 0;
    forgetPositions();
    m_scan = {};
    if (isOpen())
        first();
}

// --- batches -----------------------------------------------------------------------------

LocalTable::Batch::Batch(LocalTable &table) : m_table(table)
{
    if (!table.isOpen() || table.m_readOnly)
        return;
    // A savepoint opens a transaction of its own in an EachPost table and nests inside the
    // transaction of an OnClose table, or inside an outer batch.
    table.stopScan();
    m_savepoint = QStringLiteral("lote%1").arg(table.m_batchDepth + 1);
    if (!table.m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint))
        return;
    ++table.m_batchDepth;
    m_opening = table.m_opening;
    m_active = true;
}

LocalTable::Batch::~Batch()
{
    if (m_active)
        finish(false);
}

bool LocalTable::Batch::commit()
{
    return m_active && finish(true);
}

bool LocalTable::Batch::finish(bool keep)
{
    m_active = false;
    // The table was closed (which undid this batch) or opened again since: nothing is left to finish.
    if (!m_table.isOpen() || m_table.m_opening != m_opening)
        return false;
    --m_table.m_batchDepth;
    m_table.stopScan();
    // Releasing the outermost savepoint of an EachPost table commits, synced, to the file.
    if (keep && m_table.m_db.exec(QStringLiteral("RELEASE ") + m_savepoint))
        return true;
    if (keep)
        m_table.failSql(QStringLiteral("Erro ao gravar a tabela"));
    m_table.m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    m_table.m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    m_table.forgetPositions();
    return false;
}

// --- bulk writing and reading --------------------------------------------------------------

bool LocalTable::failInsert()
{
    if (m_db.errorString().contains(QLatin1String("UNIQUE")))
        return fail(
            QStringLiteral("Chave duplicada: já existe um registro com esse valor em %1.").arg(m_fileName));
    return failSql(QStringLiteral("Erro ao gravar o registro"));
}

LocalTable::Appender::Appender(LocalTable &table) : m_table(table)
{
    m_valid = table.requireWritable();
    if (m_valid)
        table.m_insert.reset();
}

void LocalTable::Appender::setInteger(int field, qint64 value)
{
    const bool known = field >= 0 && field < m_table.m_fields.size();
    if (!known || m_table.m_fields[field].type == FieldType::String || !fitsInteger(value)) {
        m_valid = m_table.fail(
            QStringLiteral("'%1' não é um valor inteiro válido para o campo %2 de %3.")
                .arg(value)
                .arg(known ? m_table.m_fields[field].name : QString::number(field), m_table.m_fileName));
        return;
    }
    m_table.m_insert.bindInt(field + 1,
                             m_table.m_fields[field].type == FieldType::Boolean ? value != 0 : value);
}

void LocalTable::Appender::setText(int field, QStringView text)
{
    if (field < 0 || field >= m_table.m_fields.size() || m_table.m_fields[field].type != FieldType::String) {
        m_valid = m_table.fail(
            QStringLiteral("O campo %1 de %2 não é de texto.").arg(field).arg(m_table.m_fileName));
        return;
    }
    const int size = m_table.m_fields[field].size;
    m_table.m_insert.bindText(field + 1, size > 0 ? text.left(size) : text);
}

void LocalTable::Appender::setNull(int field)
{
    m_table.m_insert.bindNull(field + 1);
}

bool LocalTable::Appender::append()
{
    LocalTable &table = m_table;
    if (!m_valid) {
        table.m_insert.reset();
        m_valid = table.isOpen() && !table.m_readOnly; // the next row starts afresh
        return false;
    }
    table.stopScan();
    const bool stored = table.m_insert.run();
    table.m_insert.reset();
    if (!stored)
        return table.failInsert();
    // The new row may land anywhere in the ordering: positions are found again when needed.
    const std::optional<int> count = table.m_count;
    table.forgetPositions();
    if (count && !table.m_filtered)
        table.m_count = *count + 1;
    return true;
}

LocalTable::Reader::Reader(LocalTable &table, Values values)
    : m_table(table), m_checked(values == Values::Checked)
{
    if (!table.isOpen()) {
        m_error = QStringLiteral("A tabela %1 não está aberta.").arg(table.m_fileName);
        return;
    }
    // The row id comes first, so field i is column i + 1.
    m_query = SqliteStatement(table.m_db, table.selectSql(QStringLiteral("rowid,") + table.columnList()));
    if (!m_query.isValid()) {
        m_error = QStringLiteral("O arquivo %1 não pôde ser lido: %2")
                      .arg(table.m_fileName, table.m_db.errorString());
        return;
    }
    table.bindFilter(m_query, 1);
    for (const FieldDef &field : std::as_const(table.m_fields))
        m_expected.push_back(field.type == FieldType::String ? SqliteStatement::Stored::Text
                                                             : SqliteStatement::Stored::Integer);
    m_stored.resize(m_expected.size());
}

bool LocalTable::Reader::next()
{
    if (!m_error.isEmpty())
        return false;
    switch (m_query.step()) {
    case SqliteStatement::Step::Row:
        return rowFitsTypes();
    case SqliteStatement::Step::Done:
        return false;
    case SqliteStatement::Step::Error:
        m_error = QStringLiteral("O arquivo %1 não pôde ser lido: %2")
                      .arg(m_table.m_fileName, m_table.m_db.errorString());
        return false;
    }
    return false;
}

// Only this program writes these files, always with values of the fields' types: anything else
// was put there from outside, and nothing read from such a file can be trusted.
bool LocalTable::Reader::rowFitsTypes()
{
    for (size_t i = 0; i < m_expected.size(); ++i) {
        m_stored[i] = m_query.columnType(int(i) + 1);
        if (m_checked && m_stored[i] != SqliteStatement::Stored::Null && m_stored[i] != m_expected[i]) {
            m_error =
                QStringLiteral("O arquivo %1 está danificado: o campo %2 guarda um valor de outro tipo.")
                    .arg(m_table.m_fileName, m_table.m_fields[int(i)].name);
            return false;
        }
    }
    return true;
}

bool LocalTable::Reader::isNull(int field) const
{
    return field < 0 || size_t(field) >= m_stored.size() ||
           m_stored[size_t(field)] == SqliteStatement::Stored::Null;
}

qint64 LocalTable::Reader::integer(int field) const
{
    return m_query.columnInt(field + 1);
}

std::string_view LocalTable::Reader::utf8(int field) const
{
    return m_query.columnBytes(field + 1);
}

QString LocalTable::Reader::text(int field) const
{
    return m_query.columnText(field + 1);
}

qint64 LocalTable::Reader::rowId() const
{
    return m_query.columnInt(0);
}
