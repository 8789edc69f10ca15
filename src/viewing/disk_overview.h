#pragma once

#include "core/command/app_state.h"
#include "library/list_disks.h"
#include "library/list_journal.h"

#include <memory>
#include <vector>

// The disks of the open list as the disks window and the command line show them: every disk the
// list's database knows, with its files and bytes as the records have them now and whether it is
// present. A label of the records that no disk has yet (a list made before disks were recorded)
// gets a disk of its own first, its root where its records lie.
struct DiskOverviewRow {
    KnownDisk disk;
    bool present = false;
    DiskTotals totals;
};

// The open list's pair.
ListPair OpenListPair(const AppState& state);

// Throws CommandFailure when the database is refused (damaged, foreign, newer) or cannot be made.
std::vector<DiskOverviewRow> ReadDiskOverview(const AppState& state);

// The note of a disk, saved at once. False when the list has no such disk.
bool SaveDiskNote(const AppState& state, std::int64_t diskId, const QString& note);
