#pragma once

#include "platform/LocalTable.h"

#include <vector>

class ValidationRegister;

// The import list ValTxt.cds: the cards the last CSV import added to the register, all under lot 0
// and that import's launch. Whatever moment the import is killed at, the list never misses a card
// the register holds from it: each batch reaches the list, synced, before the register commits
// the same batch. Killed between the two commits, the list holds that one batch the register
// does not (no view shows a list before the next import starts it anew); a register commit that
// fails while the process lives has its batch taken out again.
class CsvImportList
{
public:
    explicit CsvImportList(const WorkingFolder &folder);

    // Empties the list, in one transaction in the file already there, and leaves it open.
    bool start();
    // The cards of one batch, in one synced transaction.
    bool add(const std::vector<int> &cards, int launch);
    // Takes out those of the cards that the register does not hold under lot 0 and the launch:
    // a batch listed ahead of a register commit that failed.
    bool withdrawUnregistered(const std::vector<int> &cards, int launch, const ValidationRegister &reg);
    bool close();

    const LocalTable &table() const { return m_table; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);

    LocalTable m_table;
    QString m_error;
};
