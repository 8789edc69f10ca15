/*
 * Empties the open list's records and lines, with or without returning the memory, and checks for
 * its data file.
 */
#include "core/command/app_state.h"

#include "platform/freed_memory.h"

#include <QFileInfo>

void AppState::releaseList()
{
    dropList();
    ReturnFreedMemory();
}

void AppState::dropList()
{
    records = RecordTable();
    listLines = ListLineBuffer();
}

bool AppState::openDataFileExists() const
{
    return !openList.dataFileName.isEmpty() && QFileInfo(openDataFilePath()).isFile();
}
