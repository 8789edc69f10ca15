#pragma once

#include "core/command/app_state.h"

class Host;

// Delete Item by Drive Letter: every record whose directory lies on the answered drive goes.
void DeleteByDriveLetter(AppState& state, Host& host);
