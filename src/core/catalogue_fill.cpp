/*
 * Fills the table, then builds the status text from the records themselves.
 */
#include "core/catalogue_fill.h"

#include "core/catalogue_table.h"
#include "core/list_text.h"

QString FillCatalogueTable(CatalogueTable& table, const RecordTable& records)
{
    table.fillFromRecords(records);
    return TotalStatusText(qint64(records.size()), TotalSize(records));
}
