#pragma once

#include "core/command/app_state.h"

#include <QStringList>

class Host;

// Create List: scans the path batch into list.txt and its companions and shows the new list.
void CreateList(AppState& state, Host& host);

// The path batch buttons.
void AddPath(AppState& state, Host& host);    // "Add": the folder browser, then the path with its separator
void DeletePath(AppState& state, Host& host); // "Delete": the entry at the selected index
void ClearPaths(AppState& state, Host& host); // "Clear"
// Folders handed over at once (dropped on the path batch) go into the batch as Add puts them there;
// anything that is not a folder is passed over.
void AddFolders(AppState& state, const QStringList& folders);

// The entry Add makes for a chosen folder: native separators and a trailing separator.
QString PathBatchEntry(const QString& folder);
