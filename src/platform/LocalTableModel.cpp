/*
 * Serves a LocalTable's rows to a Qt grid. refresh() resolves each column's field name to a field
 * index and resets the model. rowCount() asks the table for its record count, and data() reads
 * whole rows by position through recordAt(), keeping the last one so the cells of a row cost a
 * single read. Columns whose field name is unknown show empty cells.
 */
#include "platform/LocalTableModel.h"

#include "platform/LocalTable.h"

#include <QBrush>
#include <QFont>

LocalTableModel::LocalTableModel(const LocalTable &table, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns))
{
    refresh();
}

// The cached row must go as well, because after a change the same position may hold another row.
void LocalTableModel::refresh()
{
    beginResetModel();
    m_fieldIndexes.clear();
    for (const Column &column : std::as_const(m_columns))
        m_fieldIndexes << m_table.fieldIndex(column.field);
    m_cachedPosition = -1;
    m_cachedRow.clear();
    endResetModel();
}

int LocalTableModel::rowCount(const QModelIndex &parent) const
{
    // A closed table shows no rows, and a valid parent would ask for children of a cell, which a
    // flat table has none of.
    return parent.isValid() || !m_table.isOpen() ? 0 : m_table.recordCount();
}

int LocalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

const QVariantList &LocalTableModel::row(int position) const
{
    // The returned reference points into the cache and changes when another position is asked for.
    if (position != m_cachedPosition) {
        m_cachedRow = m_table.recordAt(position);
        m_cachedPosition = position;
    }
    return m_cachedRow;
}

QVariant LocalTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const int field = m_fieldIndexes[index.column()];
        const QVariantList &values = row(index.row());
        return field >= 0 && field < values.size() ? values[field] : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::FontRole:
        if (column.emphasised) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        return column.emphasised ? QBrush(QColor(192, 192, 192)) : QVariant();
    default:
        return {};
    }
}

QVariant LocalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].title;
    // Vertical headers and other roles fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}
