/*
 * sqlite3_config is refused once SQLite is initialised, so a late call stops the process.
 */
#include "TableFileTarget.h"

#include "FuzzCheck.h"

#include <sqlite3.h>

void prepareTableFuzzing()
{
    fuzzCheck(sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0) == SQLITE_OK &&
                  sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK,
              "o SQLite aceita a configuração antes do primeiro uso");
}
