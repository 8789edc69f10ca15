#pragma once

#include "core/command/app_state.h"

class Host;

// Save A Copy As: copies the open list's text file to a chosen path and its two companion files in
// Data under the new base name; the copy becomes the open list.
void SaveCopyAs(AppState& state, Host& host);
