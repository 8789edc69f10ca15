#pragma once

#include "core/command/app_state.h"

class Host;

// Add a Disk (Removable) to List: the files of one drive or folder, under a typed label, before
// every record the list already has.
void AddDisk(AppState& state, Host& host);
