#pragma once

#include <QAbstractTableModel>
#include <QList>

class LocalTable;

// A table's visible rows, in its active ordering, for a read-only grid. Rows are read from the
// file as the grid paints them, so thousands of rows cost no more than the few on screen; the
// owner calls refresh() after changing the table, which has no signals of its own.
class LocalTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool emphasised = false; // bold on grey, as a column the eye must find first
    };

    LocalTableModel(const LocalTable &table, QList<Column> columns, QObject *parent = nullptr);

    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QVariantList &row(int position) const;

    const LocalTable &m_table;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes;
    // The last row read: a grid asks for each of its cells in turn.
    mutable int m_cachedPosition = -1;
    mutable QVariantList m_cachedRow;
};
