#include "platform/LocalTable.h"
#include "platform/LocalTableLayout.h"

#include <algorithm>

using LocalTableLayout::kRowsTable;

// Values, clauses, the ordered pass over the visible rows and the positions found when the program
// jumps.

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
    // Released, not just cleared: the next walk reserves the exact count, and ten million row ids
    // kept beside a new list of them would double the memory at the moment it peaks.
    m_rows.release();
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
    m_rows.reserve(size_t(recordCount())); // grown by doubling it would reach twice the table's size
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
    const std::optional<size_t> found = m_rows.find(m_currentRowid);
    m_position = found ? int(*found) : -1;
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
