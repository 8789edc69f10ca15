#pragma once

#include "core/command/app_state.h"

class Host;

// Rename Selected Item: renames the selected row's file inside its folder and carries the new name
// into the open list, its record, its table row and its one line, the summary line made new.
void RenameFile(AppState& state, Host& host);
