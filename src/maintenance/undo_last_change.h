#pragma once

#include "core/command/app_state.h"

class Host;

// Undo Last Change: asks first, then brings the open list's data file and list text file back to
// the pair before the last change (kept by every rewrite), both committed together, and journals
// the undo as the inverse of what it undid. After it there is nothing to undo until the next change.
void UndoLastChange(AppState& state, Host& host);
