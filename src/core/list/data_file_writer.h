#pragma once

#include "core/files/buffered_save_file.h"
#include "core/list/catalogue_record.h"

#include <QByteArray>
#include <QString>

// A data file being written record by record, as a scan finds the files. The old data file stays
// whole until commit(). Throws CommandFailure.
class DataFileWriter {
public:
    explicit DataFileWriter(const QString& path) : file_(path) {}

    void append(const CatalogueRecord& record);
    void commit() { file_.commit(); }
    BufferedSaveFile& file() { return file_; }

private:
    BufferedSaveFile file_;
    QByteArray encoded_;
};
