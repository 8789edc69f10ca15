#pragma once

#include "library/list_database.h"

#include <memory>

// The list's own database holds what the list's own files cannot (disks, the change journal, the
// tag cache, notes) and never the only copy of a record. Opening brings an older schema up to this
// program's; a database of a newer schema, a damaged file or a file of another program is refused
// with CommandFailure and left exactly as it is. Existing: no database where there is no file.
std::unique_ptr<ListDatabase> OpenListDatabase(const QString& path, ListDatabase::Open mode);

// The schema's version this program writes; a database of a higher version is refused.
int CurrentSchemaVersion();
