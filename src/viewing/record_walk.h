#pragma once

#include "core/app_state.h"

// The records a walk over the record table visits: those before the first record without a file
// name, which ends the list as the end marker of a fixed table did.
qsizetype ListedRecordCount(const RecordTable& records);

// True when the open list's data file is there. A list never opened has no data file name, so
// the test fails instead of finding the Data folder itself.
bool OpenDataFileExists(const AppState& state);
