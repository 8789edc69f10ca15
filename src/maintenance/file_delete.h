#pragma once

#include "core/command/app_state.h"

class Host;

// Delete Selected Item: deletes the selected row's file from the disk and takes it out of the open
// list, its record, its table row and its one line, the summary line made new.
void FileDelete(AppState& state, Host& host);
