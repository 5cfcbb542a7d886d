#include "platform/LocalTable.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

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

// Journals SQLite may keep beside a database file.
const QStringList kCompanionSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm"),
                                        QStringLiteral("-journal")};

void removeWithCompanions(const QString &path)
{
    QFile::remove(path);
    for (const QString &suffix : kCompanionSuffixes)
        QFile::remove(path + suffix);
}

// Folds any journal of an existing database back into its main file, so that the file can be
// replaced by a rename without a stale journal being applied to its successor.
void settleJournals(const QString &path)
{
    SqliteDatabase db;
    if (db.open(path, SqliteDatabase::Mode::ReadWrite) && db.exec(QStringLiteral("PRAGMA journal_mode=DELETE")))
        return;
    db.close();
    for (const QString &suffix : kCompanionSuffixes)
        QFile::remove(path + suffix);
}

}  // namespace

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

QString LocalTable::columnList() const
{
    QStringList names;
    for (const FieldDef &f : m_fields)
        names << sqlIdentifier(f.name);
    return names.join(QLatin1Char(','));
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
            return fail(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_fileName, db.errorString()));
        QStringList columns;
        QString sql = QStringLiteral("BEGIN;CREATE TABLE %1(position INTEGER, name TEXT, type TEXT, size INTEGER);")
                          .arg(QLatin1String(LocalTable::kFieldListTable));
        for (int i = 0; i < m_fields.size(); ++i) {
            const FieldDef &f = m_fields[i];
            columns << sqlIdentifier(f.name) + QLatin1Char(' ') + sqlType(f.type);
            QString escapedName = f.name;
            escapedName.replace(QLatin1Char('\''), QStringLiteral("''"));
            sql += QStringLiteral("INSERT INTO %1 VALUES(%2,'%3','%4',%5);")
                       .arg(QLatin1String(LocalTable::kFieldListTable))
                       .arg(i)
                       .arg(escapedName, typeName(f.type))
                       .arg(f.size);
        }
        sql += QStringLiteral("CREATE TABLE data(%1);COMMIT;").arg(columns.join(QLatin1Char(',')));
        if (!db.exec(sql)) {
            const QString why = db.errorString();
            db.close();
            removeWithCompanions(building);
            return fail(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(m_fileName, why));
        }
    }
    if (QFileInfo::exists(target)) {
        settleJournals(target);
        QFile::remove(target);  // rename() does not replace; the new file is complete already
    }
    if (!QFile::rename(building, target)) {
        removeWithCompanions(building);
        return fail(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_fileName));
    }
    return openFile(target);
}

bool LocalTable::open()
{
    close();
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return fail(QStringLiteral("O arquivo %1 não foi encontrado.").arg(m_fileName));
    return openFile(path);
}

bool LocalTable::openFile(const QString &path)
{
    if (!m_db.open(path, SqliteDatabase::Mode::ReadWrite))
        return fail(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(m_fileName, m_db.errorString()));
    const QString damaged = QStringLiteral("O arquivo %1 não é uma tabela do sistema ou está danificado.").arg(m_fileName);
    if (!readFieldList() || !prepareStatements()) {
        m_db.close();
        return fail(damaged);
    }
    // The journal mode is a wish, not a condition: while another connection (a reader, say)
    // has the file open, SQLite keeps the mode it has, which is just as safe.
    m_db.exec(m_mode == WriteMode::EachPost ? QStringLiteral("PRAGMA journal_mode=WAL")
                                            : QStringLiteral("PRAGMA journal_mode=DELETE"));
    const QString synchronous = m_mode == WriteMode::EachPost ? QStringLiteral("PRAGMA synchronous=FULL")
                                                              : QStringLiteral("PRAGMA synchronous=NORMAL");
    if (!m_db.exec(synchronous) || !beginWork()) {
        const QString why = m_db.errorString();
        m_db.close();
        return fail(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(m_fileName, why));
    }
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
    resetCursor();
    first();
    return true;
}

bool LocalTable::readFieldList()
{
    SqliteStatement query(m_db, QStringLiteral("SELECT name, type, size FROM %1 ORDER BY position")
                                    .arg(QLatin1String(LocalTable::kFieldListTable)));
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
    // Every listed field must exist in the data table.
    SqliteStatement probe(m_db, QStringLiteral("SELECT %1 FROM data LIMIT 0").arg(columnList()));
    return probe.isValid();
}

bool LocalTable::prepareStatements()
{
    QStringList marks, assignments;
    for (const FieldDef &f : std::as_const(m_fields)) {
        marks << QStringLiteral("?");
        assignments << sqlIdentifier(f.name) + QStringLiteral("=?");
    }
    m_insert = SqliteStatement(m_db, QStringLiteral("INSERT INTO data(%1) VALUES(%2)").arg(columnList(), marks.join(',')));
    m_update = SqliteStatement(m_db, QStringLiteral("UPDATE data SET %1 WHERE rowid=?").arg(assignments.join(',')));
    m_delete = SqliteStatement(m_db, QStringLiteral("DELETE FROM data WHERE rowid=?"));
    m_fetch = SqliteStatement(m_db, QStringLiteral("SELECT %1 FROM data WHERE rowid=?").arg(columnList()));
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
    if (!m_db.exec(QStringLiteral("COMMIT")))
        return false;
    m_inTransaction = false;
    return true;
}

bool LocalTable::close()
{
    if (!m_db.isOpen())
        return true;
    if (m_state == State::Insert || m_state == State::Edit)
        post();
    bool ok = commitWork();
    if (!ok) {
        failSql(QStringLiteral("Erro ao gravar a tabela"));
        m_db.exec(QStringLiteral("ROLLBACK"));
        m_inTransaction = false;
    }
    m_insert = {};
    m_update = {};
    m_delete = {};
    m_fetch = {};
    m_db.close();
    m_state = State::Inactive;
    m_batchDepth = 0;
    resetCursor();
    return ok;
}

bool LocalTable::deleteFile()
{
    close();
    const QString path = filePath();
    removeWithCompanions(path);
    return !QFileInfo::exists(path);
}

void LocalTable::resetCursor()
{
    m_currentRowid = -1;
    m_current.clear();
    m_buffer.clear();
    m_eof = m_bof = true;
    invalidateRows();
}

void LocalTable::invalidateRows() const
{
    m_rowsValid = false;
    m_rows.clear();
    m_position = -1;
}

// --- editing -----------------------------------------------------------------------------

bool LocalTable::insert()
{
    if (!isOpen())
        return fail(QStringLiteral("A tabela %1 não está aberta.").arg(m_fileName));
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    m_buffer = QVariantList(m_fields.size());
    m_state = State::Insert;
    return true;
}

bool LocalTable::edit()
{
    if (!isOpen())
        return fail(QStringLiteral("A tabela %1 não está aberta.").arg(m_fileName));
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
        const qlonglong number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                                       : value.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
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

bool LocalTable::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return true;
    SqliteStatement &statement = m_state == State::Insert ? m_insert : m_update;
    for (int i = 0; i < m_buffer.size(); ++i)
        statement.bind(i + 1, m_buffer[i]);
    if (m_state == State::Edit)
        statement.bindInt(int(m_buffer.size()) + 1, m_currentRowid);
    const bool ok = statement.run();
    statement.reset();
    if (!ok) {
        if (m_db.errorString().contains(QLatin1String("UNIQUE")))
            return fail(QStringLiteral("Chave duplicada: já existe um registro com esse valor em %1.").arg(m_fileName));
        return failSql(QStringLiteral("Erro ao gravar o registro"));
    }
    if (m_state == State::Insert)
        m_currentRowid = m_db.lastInsertRowid();
    m_current = m_buffer;
    m_buffer.clear();
    m_state = State::Browse;
    m_eof = m_bof = false;
    invalidateRows();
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

bool LocalTable::remove()
{
    if (!isOpen() || m_currentRowid < 0)
        return fail(QStringLiteral("A tabela %1 não tem registro para excluir.").arg(m_fileName));
    cancel();
    // The row that follows the deleted one becomes current, as the operator expects.
    ensurePosition();
    m_delete.bindInt(1, m_currentRowid);
    const bool ok = m_delete.run();
    m_delete.reset();
    if (!ok)
        return failSql(QStringLiteral("Erro ao excluir o registro"));
    if (m_rowsValid && m_position >= 0) {
        m_rows.erase(m_rows.begin() + m_position);
        const qsizetype next = std::min(m_position, qsizetype(m_rows.size()) - 1);
        m_currentRowid = -1;
        m_current.clear();
        if (next >= 0) {
            moveTo(next);
        } else {
            m_eof = m_bof = true;
            m_position = -1;
        }
    } else {
        resetCursor();
        first();
    }
    m_eof = m_rows.empty();
    notifyScroll();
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

void LocalTable::bindFilter(SqliteStatement &statement, int firstIndex) const
{
    if (m_filtered && m_filterField >= 0)
        statement.bind(firstIndex, m_filterValue);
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

bool LocalTable::loadRow(qint64 rowid)
{
    m_fetch.bindInt(1, rowid);
    const bool found = m_fetch.step() == SqliteStatement::Step::Row;
    if (found) {
        m_current = QVariantList(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            m_current[i] = fromColumn(m_fetch, i, i);
        m_currentRowid = rowid;
    }
    m_fetch.reset();
    return found;
}

bool LocalTable::ensureRows() const
{
    if (m_rowsValid)
        return true;
    if (!m_db.isOpen())
        return false;
    auto &db = const_cast<SqliteDatabase &>(m_db);
    SqliteStatement query(db, QStringLiteral("SELECT rowid FROM data") + filterClause() + orderClause());
    bindFilter(query, 1);
    m_rows.clear();
    while (query.step() == SqliteStatement::Step::Row)
        m_rows.push_back(query.columnInt(0));
    m_rowsValid = true;
    m_position = -1;
    return true;
}

bool LocalTable::ensurePosition() const
{
    if (!ensureRows())
        return false;
    if (m_position >= 0 && m_position < qsizetype(m_rows.size()) && m_rows[m_position] == m_currentRowid)
        return true;
    const auto it = std::find(m_rows.begin(), m_rows.end(), m_currentRowid);
    m_position = it == m_rows.end() ? -1 : qsizetype(it - m_rows.begin());
    return m_position >= 0;
}

bool LocalTable::moveTo(qsizetype position)
{
    if (position < 0 || position >= qsizetype(m_rows.size()))
        return false;
    if (!loadRow(m_rows[position]))
        return false;
    m_position = position;
    return true;
}

bool LocalTable::moveToRowid(qint64 rowid)
{
    if (!loadRow(rowid))
        return false;
    m_position = -1;  // found again lazily when the program navigates from here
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
    if (!ensureRows())
        return false;
    m_bof = true;
    m_eof = m_rows.empty();
    if (m_rows.empty()) {
        m_currentRowid = -1;
        m_current.clear();
        return false;
    }
    moveTo(0);
    notifyScroll();
    return true;
}

bool LocalTable::last()
{
    cancel();
    if (!ensureRows())
        return false;
    m_eof = true;
    m_bof = m_rows.empty();
    if (m_rows.empty()) {
        m_currentRowid = -1;
        m_current.clear();
        return false;
    }
    moveTo(qsizetype(m_rows.size()) - 1);
    notifyScroll();
    return true;
}

bool LocalTable::next()
{
    cancel();
    if (!ensureRows())
        return false;
    if (!ensurePosition())
        return first();
    m_bof = false;
    if (m_position + 1 >= qsizetype(m_rows.size())) {
        m_eof = true;
        return false;
    }
    moveTo(m_position + 1);
    m_eof = false;
    notifyScroll();
    return true;
}

bool LocalTable::prior()
{
    cancel();
    if (!ensureRows())
        return false;
    if (!ensurePosition())
        return first();
    m_eof = false;
    if (m_position <= 0) {
        m_bof = true;
        return false;
    }
    moveTo(m_position - 1);
    m_bof = false;
    notifyScroll();
    return true;
}

int LocalTable::recordCount() const
{
    if (!m_db.isOpen())
        return 0;
    if (m_rowsValid)
        return int(m_rows.size());
    auto &db = const_cast<SqliteDatabase &>(m_db);
    SqliteStatement query(db, QStringLiteral("SELECT COUNT(*) FROM data") + filterClause());
    bindFilter(query, 1);
    return query.step() == SqliteStatement::Step::Row ? int(query.columnInt(0)) : 0;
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
    where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + conditions.join(" AND ");
    SqliteStatement query(m_db, QStringLiteral("SELECT rowid FROM data") + where + orderClause() + QStringLiteral(" LIMIT 1"));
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
    invalidateRows();
    return true;
}

bool LocalTable::addIndex(const QString &name, const QStringList &fieldNames, IndexOptions options)
{
    if (!isOpen())
        return fail(QStringLiteral("A tabela %1 não está aberta.").arg(m_fileName));
    QStringList columns;
    for (const QString &f : fieldNames) {
        const int index = fieldIndex(f);
        if (index < 0)
            return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(f, m_fileName));
        columns << sqlIdentifier(m_fields[index].name);
    }
    const bool unique = options.unique || options.primary;
    const QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON data(%3)")
                            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), sqlIdentifier(name),
                                 columns.join(QLatin1Char(',')));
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
        if (valueText.size() >= 2 && valueText.startsWith(QLatin1Char('\'')) && valueText.endsWith(QLatin1Char('\'')))
            valueText = valueText.mid(1, valueText.size() - 2);
        QVariant value;
        if (!convert(index, valueText, &value))
            return fail(QStringLiteral("Filtro inválido: %1").arg(expression));
        m_filterText = text;
        m_filterField = index;
        m_filterValue = value;
        m_filtered = true;
    }
    invalidateRows();
    if (isOpen())
        first();
    return true;
}

void LocalTable::setFiltered(bool on)
{
    m_filtered = on && m_filterField >= 0;
    invalidateRows();
    if (isOpen())
        first();
}

// --- batches -----------------------------------------------------------------------------

LocalTable::Batch::Batch(LocalTable &table) : m_table(table)
{
    if (!table.isOpen())
        return;
    // A savepoint opens a transaction of its own in an EachPost table and nests inside the
    // transaction of an OnClose table, or inside an outer batch.
    m_savepoint = QStringLiteral("lote%1").arg(table.m_batchDepth + 1);
    if (!table.m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint))
        return;
    ++table.m_batchDepth;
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
    --m_table.m_batchDepth;
    if (!m_table.isOpen())
        return false;
    // Releasing the outermost savepoint of an EachPost table commits, synced, to the file.
    if (keep && m_table.m_db.exec(QStringLiteral("RELEASE ") + m_savepoint))
        return true;
    if (keep)
        m_table.failSql(QStringLiteral("Erro ao gravar a tabela"));
    m_table.m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    m_table.m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    m_table.invalidateRows();
    return false;
}
