#pragma once

#include "core/list/catalogue_record.h"

#include <QString>

// The binary data file of a list: records one after another, no header and no count.
struct DataFileLoad {
    RecordTable records;
    bool damaged = false; // the file ended inside a record; every whole record is in `records`
    qint64 totalSize = 0; // of `records`, summed as they are read
};

// Throws CommandFailure when the file cannot be opened or read.
DataFileLoad LoadDataFile(const QString& path);
// The bytes of one record, as appended by the scanner and written by DataFileWriter. A text longer
// than the 16-bit length field allows throws CommandFailure.
QByteArray EncodeRecord(const CatalogueRecord& record);
void AppendEncodedRecord(QByteArray& out, const CatalogueRecord& record);

// The companion names of a list text file: its name after the last separator, less its last four
// characters, followed by "l.dat" and "s.dat".
struct CompanionNames {
    QString dataFileName;
    QString settingsFileName;
};
CompanionNames CompanionNamesFor(const QString& listPath);
