#pragma once

#include "platform/LocalTable.h"

#include <limits>

// How a LocalTable lays itself out inside its SQLite file, shared by LocalTable's own sources
// only: the rows' table, and the field list with the types and sizes SQLite does not keep.
namespace LocalTableLayout {

inline const QString kRowsTable = QStringLiteral("data");
inline const QString kFieldListTable = QStringLiteral("localtable_fields");

// Integer fields hold what the older program's 32-bit fields held.
inline bool fitsInteger(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

} // namespace LocalTableLayout
