#pragma once

#include "core/command/app_state.h"

class Host;

void SearchList(AppState& state, Host& host); // by part of a file name
void SearchDisk(AppState& state, Host& host); // by whole disk label
