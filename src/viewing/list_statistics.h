#pragma once

#include "core/list/catalogue_record.h"

#include <QString>

#include <vector>

class TagCache;

// Files and bytes under one key of a block of the statistics.
struct StatisticsRow {
    QString key;
    qint64 files = 0;
    qint64 bytes = 0;

    friend bool operator==(const StatisticsRow&, const StatisticsRow&) = default;
};

// The statistics of a list: per disk (in the order the records first name it), per format (the
// codec family, by name), per year (ascending), and the spread of the bit rates (in kb/s bands,
// ascending). Files with no value for a block's key are counted under "unknown", last.
struct ListStatistics {
    std::vector<StatisticsRow> disks;
    std::vector<StatisticsRow> formats;
    std::vector<StatisticsRow> years;
    std::vector<StatisticsRow> bitRates;
};

inline const QString kUnknownKey = QStringLiteral("unknown");

ListStatistics ComputeStatistics(const RecordTable& records, const TagCache& tags);
