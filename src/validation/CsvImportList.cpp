/*
 * Keeps the import list as a LocalTable written on each post. start empties it, add appends one
 * batch in its own transaction, and withdrawUnregistered removes the cards of a batch the register
 * did not take. Every failure stores the table's error in m_error and returns false.
 */
#include "validation/CsvImportList.h"

#include "carddata/tables/TableFiles.h"
#include "validation/CsvImport.h"
#include "validation/ValidationRegister.h"

#include <algorithm>

CsvImportList::CsvImportList(const WorkingFolder &folder)
    : m_table(folder, TableFiles::csvValidations().fileName, LocalTable::WriteMode::EachPost)
{
}

bool CsvImportList::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool CsvImportList::start()
{
    return resetTable(m_table, TableFiles::csvValidations()) || fail(m_table.errorString());
}

bool CsvImportList::add(const std::vector<int> &cards, int launch)
{
    std::vector<std::optional<qint64>> rows;
    // Each card gives one row of three values (card, lot 0, launch), laid end to end in a flat
    // vector.
    rows.reserve(cards.size() * 3);
    for (int card : cards)
        rows.insert(rows.end(), {card, CsvImport::kLot, launch});
    // Left uncommitted, the batch undoes the rows of this call.
    LocalTable::Batch batch(m_table);
    return (m_table.appendRows(rows) && batch.commit()) || fail(m_table.errorString());
}

bool CsvImportList::withdrawUnregistered(const std::vector<int> &cards, int launch,
                                         const ValidationRegister &reg)
{
    std::vector<int> unregistered;
    for (int card : cards) {
        const std::optional<RegisterEntry> entry = reg.entry(card);
        // A card held under another lot or launch counts as unregistered for this import and is
        // removed too.
        if (!entry || entry->lote != CsvImport::kLot || entry->lan != launch)
            unregistered.push_back(card);
    }
    if (unregistered.empty())
        return true;
    // Sorted so that the full scan of the table can test each row's first column with
    // binary_search.
    std::sort(unregistered.begin(), unregistered.end());
    std::vector<qint64> rowIds;
    LocalTable::Reader rows(m_table);
    while (rows.next()) {
        if (std::binary_search(unregistered.begin(), unregistered.end(), int(rows.integer(0))))
            rowIds.push_back(rows.rowId());
    }
    // A read error stops the call before anything is removed.
    if (!rows.errorString().isEmpty())
        return fail(rows.errorString());
    LocalTable::Batch batch(m_table);
    // Taking out no rows at all still commits an empty transaction.
    return (m_table.removeRows(rowIds) && batch.commit()) || fail(m_table.errorString());
}

bool CsvImportList::close()
{
    return m_table.close() || fail(m_table.errorString());
}
