#pragma once

#include "core/command/app_state.h"

// True when the open list's data file is there. A list never opened has no data file name, so
// the test fails instead of finding the Data folder itself.
bool OpenDataFileExists(const AppState& state);
