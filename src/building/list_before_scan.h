#pragma once

#include "core/command/app_state.h"

class Host;

// The list that was open when a scan began. A scan the user stops (CommandStopped) writes nothing,
// so that list's files are as they were and the list is shown again from them.
class ListBeforeScan {
public:
    explicit ListBeforeScan(const AppState& state);

    // Makes it the open list again: its records, lines and settings, the caption, and the table
    // sorted by Name; the status line says that the scan was stopped.
    void showAgain(AppState& state, Host& host) const;

private:
    OpenList list_;
    Settings settings_;
    QString diskLabel_;
};
