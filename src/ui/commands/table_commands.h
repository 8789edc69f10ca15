#pragma once

struct AppState;
class CatalogueTable;
class Host;

// The column-click rule: the remembered column clicked again flips the order, another column starts
// ascending; either way sorting is switched on. `column` is 1-based, as the header reports it.
void ColumnClick(CatalogueTable& table, int& rememberedSortColumn, int column);

// A row click: the selected row's path, size and bit rate in the status line; nothing without one.
void RowClick(AppState& state, Host& host);

// The launch action: the selected row's file handed to the shell; the "Launch File" message when
// there is none, or when the shell refuses it.
void LaunchFile(AppState& state, Host& host);

// The selected row's bare file name on the clipboard; nothing without a selected row.
void CopyFileName(AppState& state, Host& host);
