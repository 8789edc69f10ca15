#include "core/command/app_state.h"

#include "platform/freed_memory.h"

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
