/*
 * Moves a LocalTable's current row and sets the ordering and filter that decide where it can go.
 * first() starts a fresh scan and takes its first row. last(), next(), prior() and moveTo() rely
 * on the listed rows and positions that ensureRows() and ensurePosition() provide. locate() and
 * findKey() query for a matching row id and move there. Every move cancels a pending insert or
 * edit first, and changing the ordering or filter forgets positions and drops the scan statement.
 */
#include "platform/LocalTable.h"
#include "platform/LocalTableLayout.h"

using LocalTableLayout::kRowsTable;

// The moves of the current row, and the ordering and filter that decide where it can go.

bool LocalTable::first()
{
    cancel();
    if (!isOpen())
        return false;
    // bof is set before the scan, so an empty table ends with both flags set.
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
    // Only an empty list sets bof, while eof is set even though a last row becomes current.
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
    // Returns true only when a row was current yet the row list is not valid. With no current row
    // it returns false, and the caller restarts at first().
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
    // Without a known position, the walk restarts at first(), which succeeds when any row is
    // visible.
    if (!ensurePosition())
        return unreadableRows() ? false : first();
    m_bof = false;
    // A failed step past the last row sets eof and returns false.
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
    // At position 0 no step is tried, and bof is set.
    if (m_position <= 0 || !goToPosition(m_position - 1)) {
        m_bof = true;
        return false;
    }
    m_bof = false;
    notifyScroll();
    return true;
}

bool LocalTable::moveTo(int position)
{
    cancel();
    if (!isOpen() || position < 0)
        return false;
    // Asking for the current position again does nothing, as long as a row is current.
    if (position == m_position && m_currentRowid >= 0)
        return true;
    if (!goToPosition(position))
        return false;
    m_bof = position == 0;
    m_eof = false;
    notifyScroll();
    return true;
}

// Finds the first row, in the active ordering and within the filter, whose named fields equal the
// values. IS makes a null value match null fields. Each value is converted to its field's type,
// e.g. " 7" for an integer field binds 7. The filter parameter is bound before the search values.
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
    // A partial key compares only the leading ordering fields: with ordering {a, b} and one value,
    // only a is compared.
    if (m_ordering.isEmpty() || values.size() > m_ordering.size())
        return false;
    return locate(m_ordering.mid(0, values.size()), values);
}

bool LocalTable::setOrdering(const QStringList &fieldNames)
{
    // Names are checked only while the table is open. A closed table keeps them, and becomeOpen()
    // later drops the unknown ones.
    for (const QString &name : fieldNames) {
        if (isOpen() && fieldIndex(name) < 0)
            return fail(QStringLiteral("Campo %1 não encontrado em %2.").arg(name, m_fileName));
    }
    m_ordering = fieldNames;
    forgetPositions();
    m_scan = {};
    return true;
}

// Accepts only "field = value", with the value optionally in single quotes and converted to the
// field's type. For example, "state = 'SP'" keeps rows whose state field is SP. An empty
// expression turns filtering off, and a leading '=' is refused.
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
    // Filtering turns on only if a filter was set before; otherwise it stays off.
    m_filtered = on && m_filterField >= 0;
    forgetPositions();
    m_scan = {};
    if (isOpen())
        first();
}
