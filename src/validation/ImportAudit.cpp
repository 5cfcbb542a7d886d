/*
 * Keeps the file's path, hash and row count when the reader's result arrives, then writes them
 * with the final counts as a single logImport entry.
 */
#include "validation/ImportAudit.h"

#include "validation/ValidationRegister.h"

void ImportAudit::fileRead(const ImportFile &file)
{
    m_path = file.path;
    m_sha256 = file.sha256;
    // Rows read, including rows that name no card of the bank.
    m_rows = qint64(file.rows.size());
}

void ImportAudit::over(bool completed, int inserted, int repeated, int refused)
{
    // std::exchange returns the old flag while setting it, so only the first call logs; any later
    // call returns at once, whatever its counts.
    if (std::exchange(m_logged, true))
        return;
    // If fileRead never ran, the entry carries an empty path and hash and zero rows read.
    m_register.logImport({{QStringLiteral("origem"), QLatin1String(m_origin)},
                          {QStringLiteral("arquivo"), m_path},
                          {QStringLiteral("sha256"), m_sha256},
                          {QStringLiteral("lidas"), m_rows},
                          {QStringLiteral("inseridas"), inserted},
                          {QStringLiteral("repetidas"), repeated},
                          {QStringLiteral("recusadas"), refused},
                          {QStringLiteral("concluida"), completed}});
}
