/*
 * Checks for the open list's data file; a folder fails.
 */
#include "viewing/data_file_check.h"

#include <QFileInfo>

bool OpenDataFileExists(const AppState& state)
{
    return !state.openList.dataFileName.isEmpty() && QFileInfo(state.openDataFilePath()).isFile();
}
