#pragma once

#include "core/command/app_state.h"

class Host;

// Delete Item by Disk Label: every record whose disk label is the answer, case ignored, goes. The
// answer becomes the current disk label.
void DeleteByDiskLabel(AppState& state, Host& host);
