/*
 * Loads the records into the table and words their count and total size as status text.
 */
#include "core/table/catalogue_fill.h"

#include "core/list/list_text.h"
#include "core/table/catalogue_table.h"

QString FillCatalogueTable(CatalogueTable& table, const RecordTable& records)
{
    table.fillFromRecords(records);
    return TotalStatusText(qint64(records.size()), TotalSize(records));
}
