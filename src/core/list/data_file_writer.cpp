/*
 * Encodes each record whole into a reused buffer before writing it.
 */
#include "core/list/data_file_writer.h"

#include "core/list/data_file.h"

void DataFileWriter::append(const CatalogueRecord& record)
{
    encoded_.resize(0);
    AppendEncodedRecord(encoded_, record);
    file_.write(encoded_);
}
