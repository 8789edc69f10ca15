#pragma once

#include "core/command/app_state.h"
#include "library/list_journal.h"

#include <optional>
#include <vector>

// What View > Last Changes shows of the open list's journal: the last entries with their counts per
// disk, and one entry's changes. Throws CommandFailure when the database is refused; a list without
// a database has no entries.
std::vector<JournalSummary> ReadLastChanges(const AppState& state, int limit);
// The n-th last entry (1 the last one).
std::optional<JournalEntry> ReadChangeEntry(const AppState& state, int n);
