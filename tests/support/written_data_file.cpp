/*
 * Fills a DataFileWriter record by record; commit comes last, after every append.
 */
#include "support/written_data_file.h"

#include "core/list/data_file_writer.h"

void WriteDataFile(const QString& path, const RecordTable& records)
{
    DataFileWriter writer(path);
    for (const CatalogueRecord& record : records)
        writer.append(record);
    writer.commit();
}
