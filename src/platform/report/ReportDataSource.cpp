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
    const qsizetype index = m_fieldNames.indexOf(name, 0, Qt::CaseInsensitive);
    const QVariantList &row = m_rows[m_current];
    return index >= 0 && index < row.size() ? row[index] : QVariant();
}
