#pragma once

#include <QString>

#include <functional>

class Host;

using Mp3Sink = std::function<void(const QString& path)>;

// The tag editor's RecurseTree: every file below `folder` whose name ends in mp3, in any case, is
// handed to `add` as folder path + name, each folder's files before its sub-folders, depth first.
// Pending window events run before each entry of every folder. Sub-folders that cannot be listed
// are skipped; a `folder` that cannot be listed throws CommandFailure. Stops early, keeping what it
// found, once `*stop` turns true.
void RecurseTree(Host& host, const QString& folder, const Mp3Sink& add, const bool* stop = nullptr);
