#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

// The rows a report walks, in the order they print. The report moves to a row, then reads the
// fields its data-bound texts and group bands name.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual int rowCount() const = 0;
    // Makes row 0 .. rowCount() - 1 the current row.
    virtual bool moveTo(int row) = 0;
    // A field of the current row; a null value when the field is unknown or no row is current.
    virtual QVariant field(const QString &name) const = 0;
};

// Rows held in memory: for forms whose data is not a table (a check sheet prints one row of
// element captions) and for tests.
class MemoryRows : public ReportDataSource
{
public:
    MemoryRows(QStringList fieldNames, QList<QVariantList> rows);
    // One row without fields: a form printed once from its elements alone.
    static MemoryRows singleEmptyRow();

    int rowCount() const override { return int(m_rows.size()); }
    bool moveTo(int row) override;
    QVariant field(const QString &name) const override;

private:
    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
    int m_current = -1;
};
