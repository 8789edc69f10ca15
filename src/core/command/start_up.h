#pragma once

#include "core/command/app_state.h"

// Creates the Data folder and the default program settings file when they are missing.
// Throws CommandFailure when the program folder cannot be written.
void StartUp(AppState& state);
