#pragma once

#include "core/app_state.h"
#include "core/list_lines.h"

class Host;

// The two builders of the default list list.txt: they scan the path batch into Data/listl.dat,
// write list.txt (and Playlist.m3u / list.html when the settings ask), and leave the records in the
// record table and the lines of list.txt in the line buffer. The caller has applied the build
// overrides and checked the batch and the header and footer files. Throw CommandFailure.
//
// The data file and list.txt are written to temporary files and replace the old ones together
// at the end, so a failing build leaves the old list whole.
void MakeSingleList(AppState& state, Host& host);
void MakeListByFolder(AppState& state, Host& host);

// The header and footer lines of the program folder when the header-and-footer flag is 1, and the
// date of the summary line from the state's clock. Throws CommandFailure.
ListFrame ReadListFrame(const AppState& state, const Settings& settings);
