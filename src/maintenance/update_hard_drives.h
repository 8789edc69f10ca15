#pragma once

#include "core/command/app_state.h"

class Host;

// Update Hard Drives: every fixed volume rescanned, each without entering another volume; the
// records of removable and CD-ROM volumes kept, in their order, after the new ones; the records
// of other or absent volumes dropped.
void UpdateHardDrives(AppState& state, Host& host);
