#pragma once

#include "platform/report/ReportDataSource.h"

#include <QHash>

class LocalTable;

// The rows of an open LocalTable in its active ordering (and filter). Moving to a row moves the
// table itself, so the table's after-scroll handler runs for every row the report reaches, as the
// card tables' handlers expect. Nothing else may move the table while a report walks it.
class LocalTableRows : public ReportDataSource
{
public:
    explicit LocalTableRows(LocalTable &table);

    int rowCount() const override;
    bool moveTo(int row) override;
    QVariant field(const QString &name) const override;

private:
    LocalTable &m_table;
    int m_current = -1;
    mutable QHash<QString, int> m_fieldIndexes;
};
