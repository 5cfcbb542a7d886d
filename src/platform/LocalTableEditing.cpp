/*
 * Edits a LocalTable's rows through a buffer. insert() or edit() fills m_buffer and sets the
 * Insert or Edit state, setField() checks each value through convert() and stores it, post() binds
 * the buffer to the prepared insert or update statement and makes it the current row, and cancel()
 * drops it. appendRecord() runs that same path for one row, and appendRows() binds integer rows
 * straight to single- or multi-row inserts. remove() and removeRows() delete by row id. Every
 * write stops the open scan before its statement runs, then either keeps the cached row count or
 * forgets positions so later moves find their places again.
 */
#include "platform/LocalTable.h"
#include "platform/LocalTableLayout.h"

#include <algorithm>

using LocalTableLayout::fitsInteger;
using LocalTableLayout::kRowsTable;

// Leaves no current row and both end flags set, as on an empty table. Callers follow it with
// first() when the walk must start again.
void LocalTable::resetCursor()
{
    clearCurrent();
    m_buffer.clear();
    m_eof = m_bof = true;
    forgetPositions();
}

// A row id of -1 is what edit() and remove() test to refuse working without a current row.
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
    // Starting an insert drops a pending insert or edit. edit() differs: it keeps an edit already
    // started.
    if (m_state == State::Insert || m_state == State::Edit)
        cancel();
    // One invalid QVariant per field, so fields never set reach post() as invalid values.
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
    // Calling edit() again while editing keeps the values already set in the buffer.
    if (m_state == State::Edit)
        return true;
    // The buffer starts as a copy of the current row, so post() writes the fields that were not
    // set back with their present values.
    m_buffer = m_current;
    m_state = State::Edit;
    return true;
}

// index must be a valid field index; it is not checked. Null or invalid input becomes an invalid
// QVariant for every type. Integer text is trimmed before parsing and must fit 32 bits, e.g. " 42
// " gives 42 but 3000000000 fails.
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
    // Reached only for a field type not handled above.
    return false;
}

bool LocalTable::setField(const QString &name, const QVariant &value)
{
    if (m_state != State::Insert && m_state != State::Edit)
        return fail(QStringLiteral("A tabela %1 não está em edição.").arg(m_fileName));
    const int index = fieldIndex(name);
    if (index < 0)
        return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(name, m_fileName));
    // A failed conversion writes nothing, so the buffer keeps the field's previous value.
    return convert(index, value, &m_buffer[index]);
}

bool LocalTable::bufferMatchesFilter() const
{
    // A new row counts as visible unless the filter is on and its filter field differs from the
    // filter value.
    return !m_filtered || m_filterField < 0 || m_buffer.value(m_filterField) == m_filterValue;
}

// Whether the edited row may have changed its place among the visible rows.
bool LocalTable::keyOrFilterChanged() const
{
    // fieldIndex gives -1 for an unknown name, and QList::value(-1) yields an invalid QVariant on
    // both sides, so such a name never counts as a change.
    for (const QString &name : m_ordering) {
        const int index = fieldIndex(name);
        if (m_buffer.value(index) != m_current.value(index))
            return true;
    }
    return m_filtered && m_filterField >= 0 &&
           m_buffer.value(m_filterField) != m_current.value(m_filterField);
}

// Fields bind as parameters 1..n in field order, and an edit binds the current row id as n+1.
// Without a pending insert or edit, it does nothing and reports success.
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
    // The statement is reset whether or not it ran, so the next post can bind it again.
    statement.reset();
    if (!ok) {
        // On failure the state and buffer stay as they were, so the caller can correct the values
        // and post again, or cancel.
        if (m_db.errorString().contains(QLatin1String("UNIQUE")))
            return fail(QStringLiteral("Chave duplicada: já existe um registro com esse valor em %1.")
                            .arg(m_fileName));
        return failSql(QStringLiteral("Erro ao gravar o registro"));
    }
    if (m_state == State::Insert) {
        // The inserted row becomes current, but its place in the ordering is unknown. The count is
        // read before forgetPositions() and set again, one higher when the row passes the filter,
        // e.g. 10 visible rows become 11.
        m_currentRowid = m_db.lastInsertRowid();
        const bool visible = bufferMatchesFilter();
        const std::optional<int> count = m_count;
        forgetPositions();
        if (count && visible)
            m_count = *count + 1;
    } else if (keyOrFilterChanged()) {
        // An edit that leaves the ordering and filter fields alone keeps the row's known position.
        forgetPositions();
    }
    m_current = m_buffer;
    m_buffer.clear();
    m_state = State::Browse;
    // A posted row is current, so neither end flag holds.
    m_eof = m_bof = false;
    return true;
}

void LocalTable::cancel()
{
    if (m_state == State::Insert || m_state == State::Edit)
        m_state = State::Browse;
    m_buffer.clear();
}

// Values beyond the field count are ignored, and missing ones stay unset. A failed conversion or
// post cancels, leaving the table in Browse.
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
    // For example, 4 fields give 999/4 = 249, clamped to 100 rows of 400 parameters. 20 fields
    // give 49 rows of 980 parameters.
    return int(std::clamp<qsizetype>(999 / std::max<qsizetype>(m_fields.size(), 1), 1, 100));
}

// Rows arrive flattened field by field, each value an integer or nullopt for null. Every value is
// checked before anything is written. Full groups go through the multi-row statement and the rest
// one row at a time: with 3 fields and 250 rows, two statements of 100 rows run, then 50 single
// inserts.
bool LocalTable::appendRows(std::span<const std::optional<qint64>> values)
{
    if (!requireWritable())
        return false;
    const qsizetype width = m_fields.size();
    // The value count must make whole rows, e.g. 7 values for 3 fields are refused.
    if (values.size() % width != 0)
        return fail(QStringLiteral("Linhas incompletas para a tabela %1.").arg(m_fileName));
    for (size_t i = 0; i < values.size(); ++i) {
        const FieldDef &f = m_fields[qsizetype(i) % width];
        if (f.type == FieldType::String || (values[i] && !fitsInteger(*values[i])))
            return fail(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2 de %3.")
                            .arg(values[i] ? QString::number(*values[i]) : QString(), f.name, m_fileName));
    }
    const size_t manyValues = size_t(width) * size_t(rowsPerInsert());
    // The multi-row statement is prepared only once a call brings enough values for a full group,
    // and is kept for later calls.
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
    // The count is read before forgetPositions() and set again only after every row is in.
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
        // Returning here destroys ownBatch, whose destructor rolls back the rows this call already
        // inserted. Inside an outer batch, the rows stay until that batch ends.
        if (!stored)
            return failInsert();
        at += take;
    }
    if (ownBatch && !ownBatch->commit())
        return false;
    // With the filter on, the new rows' visibility is not checked, so the count stays forgotten.
    if (count && !m_filtered)
        m_count = *count + int(values.size() / size_t(width));
    return true;
}

// With rows listed, the deleted entry is erased from m_rows and the same position becomes current,
// or the new last one. For example, deleting position 4 of 5 leaves 4 rows with position 3
// current.
bool LocalTable::remove()
{
    if (!requireWritable())
        return false;
    if (m_currentRowid < 0)
        return fail(QStringLiteral("A tabela %1 não tem registro para excluir.").arg(m_fileName));
    // A pending insert or edit is dropped, not posted.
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
        m_rows.erase(size_t(m_position));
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

// Ids are deleted one by one. A failure stops at that id, and the ids before it are already
// deleted; this call does not undo them.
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
