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
    return m_current < 0 ? QVariant() : m_table.field(name);
}
