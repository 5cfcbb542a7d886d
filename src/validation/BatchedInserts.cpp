/*
 * Wraps the register inserts of an import in transactions. insert opens a batch on first use,
 * collects the card numbers and commits once kBatchCards are held, and finish commits the rest.
 * The first error is kept and makes every later call return false.
 */
#include "validation/BatchedInserts.h"

BatchedInserts::BatchedInserts(ValidationRegister &reg, Committed committed, Committing committing)
    : m_register(reg), m_onCommitted(std::move(committed)), m_beforeCommit(std::move(committing))
{
    m_cards.reserve(kBatchCards);
}

bool BatchedInserts::fail(const QString &error)
{
    m_error = error;
    m_batch.reset(); // undoes the batch under way
    m_cards.clear();
    return false;
}

bool BatchedInserts::insert(const RegisterEntry &entry)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_batch)
        m_batch.emplace(m_register);
    if (!m_register.insert(entry))
        return fail(m_register.errorString());
    m_cards.push_back(entry.numero);
    // True while the batch is still filling; the card that brings it to kBatchCards commits it,
    // and that commit's outcome becomes this call's result.
    return int(m_cards.size()) < kBatchCards || commit();
}

bool BatchedInserts::finish()
{
    if (!m_error.isEmpty())
        return false;
    return !m_batch || commit();
}

bool BatchedInserts::commit()
{
    QString error;
    // The hook runs before the register commit so its writes reach the disk first; if it refuses,
    // the batch is undone without being committed.
    if (m_beforeCommit && !m_beforeCommit(m_cards, &error))
        return fail(error);
    const bool stored = m_batch->commit();
    m_batch.reset();
    if (!stored)
        return fail(m_register.errorString());
    m_committed += int(m_cards.size());
    if (!m_cards.empty())
        m_lastCommitted = m_cards.back();
    const bool goOn = !m_onCommitted || m_onCommitted(m_cards, &error);
    // Cleared after the committed callback, whatever it returned, so a failing callback still
    // leaves no cards behind.
    m_cards.clear();
    return goOn || fail(error);
}
