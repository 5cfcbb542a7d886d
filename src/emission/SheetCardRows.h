#pragma once

#include "platform/report/LocalTableRows.h"

// The card table as the sheets print it. A card shows its number as the six-digit field, so card
// 1,000,000 reads 000000 beside its check digit, as its barcode, the card check and every list
// write it; the table itself keeps the whole number, and so does the field the card filling reads.
class SheetCardRows : public ReportDataSource
{
public:
    // The whole card number of the row: no form prints it, the card filling computes from it.
    static const QString kCardNumber;

    explicit SheetCardRows(LocalTable &table) : m_rows(table) {}

    int rowCount() const override { return m_rows.rowCount(); }
    bool moveTo(int row) override { return m_rows.moveTo(row); }
    QVariant field(const QString &name) const override;

private:
    LocalTableRows m_rows;
};
