#pragma once

#include "building/list_rebuild.h"
#include "core/command/app_state.h"
#include "core/command/list_hold.h"

#include <exception>
#include <functional>
#include <optional>

class Host;

// What the commands that rewrite the open list whole (Update, Add Disk, the bulk deletes) share.

// The checks they begin with, each showing its message (stop icon) under `title`: a list is open;
// it is held for writing (core/command/list_hold.h); its data file exists, when `needDataFile`;
// then the list's own settings file becomes the current settings, with the file-type override;
// then Header.txt and Footer.txt exist when the header-and-footer flag is 1. No hold when the
// command stops. When they pass, the path batch and the table are emptied, the table unsorted, for
// the rebuilt list, and the command keeps the hold while it reads and writes the list's files.
// Throws CommandFailure when the settings file cannot be read.
// A scan keeps the rows shown until the rebuilt list replaces them (`Kept`), where the host keeps
// rows in sight while scanning.
enum class TableWhileRebuilding { Emptied, Kept };
std::optional<ListHold> ReadyToRebuild(AppState& state, Host& host, const QString& title, bool needDataFile,
                                       TableWhileRebuilding table = TableWhileRebuilding::Emptied);

// The records of the open list's data file, in file order; none when it does not exist.
RecordTable LoadOpenRecords(const AppState& state);

// Rewrites the open list's data file and list text file from the records found by `scan` and then
// `kept`, with "updated" in the summary line and no page or playlist; then shows the list again
// and empties the path batch. The caller holds the list for writing. Throws as RebuildList does, the old
// files untouched.
void RebuildOpenList(AppState& state, Host& host, const RebuildScan& scan, RecordTable kept,
                     RebuildJournal journal, const QString& afterScan, const QString& beforeListFile = {});

// The records that `drop` picks taken out of `records` (the rest keep their order) and given back,
// for the journal of a rewrite that leaves them out.
RecordTable TakeRecords(RecordTable& records, const std::function<bool(const CatalogueRecord&)>& drop);

// After a failed rebuild: the record table and line buffer hold the old list again, as its
// untouched files have it, so that Refresh shows it.
void ReloadOpenList(AppState& state);
// The stop box of Update and the bulk deletes when the list could not be rewritten: their own
// title, "The list could not be written: " and the reason. Reloads the old list first.
void ShowListNotWritten(AppState& state, Host& host, const QString& title, const std::exception& failure);
