/*
 * Finds where a walk over the records ends and whether the open list's data file exists.
 */
#include "viewing/record_walk.h"

#include <QFileInfo>

#include <algorithm>

qsizetype ListedRecordCount(const RecordTable& records)
{
    // Without an empty name the whole table counts.
    const auto end = std::find_if(records.begin(), records.end(),
                                  [](const CatalogueRecord& record) { return record.FileName.isEmpty(); });
    return end - records.begin();
}

bool OpenDataFileExists(const AppState& state)
{
    return !state.openList.dataFileName.isEmpty() && QFileInfo(state.openDataFilePath()).isFile();
}
