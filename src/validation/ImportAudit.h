#pragma once

#include "validation/ImportLoop.h"

#include <QString>

class ValidationRegister;

// What the event log keeps of one import: where the cards came from, the file and the SHA-256 of
// what was read of it, and the counts, in one entry once the import is over (done, failed or
// cancelled). The cards themselves are in the log already, batch by batch, as the register took them.
class ImportAudit
{
public:
    ImportAudit(ValidationRegister &reg, const char *origin) : m_register(reg), m_origin(origin) {}

    void fileRead(const ImportFile &file);
    // Logs the entry the first time only.
    void over(bool completed, int inserted, int repeated, int refused);

private:
    ValidationRegister &m_register;
    const char *m_origin;
    QString m_path;
    QString m_sha256;
    qint64 m_rows = 0;
    bool m_logged = false;
};
