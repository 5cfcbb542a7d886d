#pragma once

#include "validation/RegisterEntry.h"
#include "validation/ValidationRegister.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The inserts of an import, grouped into transactions of kBatchCards cards: one commit (one sync)
// per batch instead of per card, and a kill or a failure loses at most the batch under way, never
// part of a card. The cards of a batch are handed on only once they are on disk.
class BatchedInserts
{
public:
    // Each commit writes again every page of the register's card index that the batch touched,
    // and cards sold in no order touch nearly all of them: fewer, larger batches keep a million
    // codes from costing many times the writing of the cards themselves. What a kill undoes, the
    // same file imported again registers.
    static constexpr int kBatchCards = 50'000;

    // Told the cards of each batch once committed; returning false stops the import with the
    // error given.
    using Committed = std::function<bool(const std::vector<int> &cards, QString *error)>;

    // Told the cards of each batch just before its commit, for what must reach the disk before
    // the cards do; returning false undoes the batch and stops the import with the error given.
    using Committing = Committed;

    BatchedInserts(ValidationRegister &reg, Committed committed, Committing committing = {});

    // False, with errorString(), when the card cannot be inserted: the batch under way is undone.
    bool insert(const RegisterEntry &entry);
    // Commits the batch under way: the last one, or one that must be on disk now.
    bool finish();
    // Undoes the batch under way and refuses every card after, errorString() saying why.
    void cancel(const QString &why) { fail(why); }

    int committed() const { return m_committed; }
    int lastCommitted() const { return m_lastCommitted; }
    QString errorString() const { return m_error; }

private:
    bool commit();
    bool fail(const QString &error);

    ValidationRegister &m_register;
    Committed m_onCommitted;
    Committing m_beforeCommit;
    std::optional<ValidationRegister::Batch> m_batch;
    std::vector<int> m_cards;
    int m_committed = 0;
    int m_lastCommitted = 0;
    QString m_error;
};
