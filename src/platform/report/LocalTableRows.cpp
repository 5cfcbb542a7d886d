#include "platform/report/LocalTableRows.h"

#include "platform/LocalTable.h"

LocalTableRows::LocalTableRows(LocalTable &table) : m_table(table) {}

int LocalTableRows::rowCount() const
{
    return m_table.isOpen() ? m_table.recordCount() : 0;
}

bool LocalTableRows::moveTo(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    if (row != m_current && !m_table.moveTo(row))
        return false;
    m_current = row;
    return true;
}

QVariant LocalTableRows::field(const QString &name) const
{
    if (m_current < 0)
        return {};
    // A report asks for the same few fields on every row: each name is looked up once.
    auto known = m_fieldIndexes.constFind(name);
    if (known == m_fieldIndexes.cend())
        known = m_fieldIndexes.insert(name, m_table.fieldIndex(name));
    return m_table.field(*known);
}
