#pragma once

#include <QString>

#include <vector>

// One catalogued file. The field order is the order of the fields in the data file.
struct CatalogueRecord {
    QString BitRate;   // "[128K]", "[unknown]", or empty when the file was not probed
    QString DiskLabel; // label of the removable disk, or the drive text an update stamps
    QString Directory; // full folder path, always ending in the native separator
    QString FileName;  // name with extension, no path
    qint64 Size = 0;   // true length in bytes, also at 2 GiB and beyond

    friend bool operator==(const CatalogueRecord&, const CatalogueRecord&) = default;
};

// The records of the open list in scan order; grows as needed, no end marker.
using RecordTable = std::vector<CatalogueRecord>;
