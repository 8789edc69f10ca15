/*
 * Empties the record table and line buffer, then returns their memory.
 */
#include "core/app_state.h"

#include "platform/freed_memory.h"

void AppState::releaseList()
{
    records = RecordTable();
    listLines = ListLineBuffer();
    ReturnFreedMemory();
}
