#pragma once

#include "core/command/app_state.h"

class Host;

// The two builders of the default list list.txt: they scan the path batch into Data/listl.dat,
// write list.txt (and Playlist.m3u / list.html when the settings ask), and leave the records in the
// record table and the lines of list.txt in the line buffer. The caller has applied the build
// overrides and checked the batch and the header and footer files. Throw CommandFailure.
//
// Both are the shared rebuild step (core/list_rebuild.h) over the default list's files: every new
// file is whole before the first replaces its old one, so a failing build leaves the old list whole.
void MakeSingleList(AppState& state, Host& host);
void MakeListByFolder(AppState& state, Host& host);
