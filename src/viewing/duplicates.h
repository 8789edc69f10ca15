#pragma once

#include "core/app_state.h"

class Host;

enum class DuplicateStrength { ExactMatch = 1, NotSoExact = 2, AnyPossibleMatch = 3 };

// Show Duplicate Files at one strength: the data file check, then the pairs, three rows each.
void ShowDuplicates(AppState& state, Host& host, DuplicateStrength strength);
