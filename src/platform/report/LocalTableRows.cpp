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
    if (row == m_current)
        return true;
    // The table moves one row at a time; a report mostly walks forward, and a jump back to an
    // earlier page starts again from the nearer end.
    if (m_current < 0 || row < m_current - row) {
        if (!m_table.first())
            return false;
        m_current = 0;
    }
    while (m_current < row) {
        if (!m_table.next())
            return false;
        ++m_current;
    }
    while (m_current > row) {
        if (!m_table.prior())
            return false;
        --m_current;
    }
    return true;
}

QVariant LocalTableRows::field(const QString &name) const
{
    return m_current < 0 ? QVariant() : m_table.field(name);
}
