#pragma once

#include "core/command/app_state.h"

class Host;

// The small commands that hand a file of the program folder, or the homepage, to the shell. A
// refusal of the shell is not reported: the user sees whatever the shell shows.
void EditHeaderText(const AppState& state, Host& host); // Header.txt, or "File not found."
void EditFooterText(const AppState& state, Host& host); // Footer.txt, or "File not found."
void ShowReadme(const AppState& state, Host& host);     // Readme.txt, or "Readme.txt not found."
void OpenHomepage(Host& host);
