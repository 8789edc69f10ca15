#pragma once

#include "core/app_state.h"

class Host;

void OpenList(AppState& state, Host& host);    // Open A List
void RefreshList(AppState& state, Host& host); // Refresh List: the record table again, in record order
void CloseList(AppState& state, Host& host);   // Close List
