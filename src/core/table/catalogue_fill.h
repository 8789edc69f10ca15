#pragma once

#include "core/list/catalogue_record.h"

#include <QString>

class CatalogueTable;

// Replaces the table's rows by one row per record, in record order, and returns the status text
// "Total: N files.  X MB." for them.
QString FillCatalogueTable(CatalogueTable& table, const RecordTable& records);
