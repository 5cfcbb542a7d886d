/*
 * MemoryRows keeps the names and rows as given and finds a field by a case-insensitive scan of the
 * names, taking the value at the same position in the current row.
 */
#include "platform/report/ReportDataSource.h"

MemoryRows::MemoryRows(QStringList fieldNames, QList<QVariantList> rows)
    : m_fieldNames(std::move(fieldNames)), m_rows(std::move(rows))
{
}

MemoryRows MemoryRows::singleEmptyRow()
{
    return MemoryRows({}, {QVariantList()});
}

bool MemoryRows::moveTo(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    m_current = row;
    return true;
}

QVariant MemoryRows::field(const QString &name) const
{
    if (m_current < 0)
        return {};
    const QVariantList &row = m_rows[m_current];
    // A row shorter than the name list yields null for its missing fields.
    for (qsizetype i = 0; i < m_fieldNames.size() && i < row.size(); ++i) {
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return row[i];
    }
    return {};
}
