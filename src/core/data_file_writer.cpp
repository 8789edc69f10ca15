/*
 * Encodes each record fully before writing it, so a text too long to encode writes nothing.
 */
#include "core/data_file_writer.h"

#include "core/data_file.h"

void DataFileWriter::append(const CatalogueRecord& record)
{
    encoded_.resize(0);
    AppendEncodedRecord(encoded_, record);
    file_.write(encoded_);
}
