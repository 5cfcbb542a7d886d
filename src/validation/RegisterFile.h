#pragma once

#include "platform/LocalTable.h"
#include "validation/RegisterEntry.h"

#include <QString>

#include <functional>

// The register's file, Validadas.cds (its shape is TableFiles::validations()): the name of its
// unique index, and a reader that never writes to it.
namespace RegisterFile {

inline constexpr const char *kIndexName = "c:Validadas";

// Reads every entry of the file through a read-only connection: nothing is written, not even a
// journal mode, so the file can be read while the program has it open, and a damaged file is
// left exactly as it was. The entries come in number order when inNumberOrder is set. Returns
// false, with a message naming the file, when the file is missing, is not a table of the system,
// fails SQLite's quick check, lacks one of the fields, or holds an empty card number, one outside 1 to
// 1,000,000 or the same number twice.
bool read(const QString &path, bool inNumberOrder, const std::function<void(const RegisterEntry &)> &sink,
          QString *error);

} // namespace RegisterFile
