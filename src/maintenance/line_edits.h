#pragma once

#include "core/app_state.h"

#include <QString>

// What the delete and the rename of one file share: they change the open list in place, its record
// table and its line buffer, and write both files back whole. The text that names a file in the
// lines is FileLineNameText, as the list text file writes it.

// The first record whose directory followed by its file name is `path`, letter case counting;
// -1 when there is none.
qsizetype FindRecordByPath(const RecordTable& records, const QString& path);

// "Total: N files, X MB. List updated on " and the date, N and X those of the record table.
QString UpdatedSummaryLine(const AppState& state);
// Replaces the first line that contains "Total: " (letter case ignored) by UpdatedSummaryLine.
// False when no line contains it.
bool ReplaceSummaryLine(AppState& state);

// The record table as the open list's data file, and the line buffer as its list text file, each
// replaced whole. Throw CommandFailure.
void WriteOpenDataFile(const AppState& state);
void WriteOpenListLines(const AppState& state);
