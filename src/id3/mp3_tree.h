#pragma once

#include "core/scan/folder_walk.h"

#include <QString>

#include <functional>

class Host;

using Mp3Sink = std::function<void(const QString& path)>;

// The tag editor's RecurseTree: every file below `folder` whose name ends in mp3, in any case, is
// handed to `add` as folder path + name, with the walk and volume rule of Create List. Sub-folders
// that cannot be listed are skipped; a `folder` that cannot be listed throws CommandFailure. Stops
// early, keeping what it found, once `*stop` turns true.
void RecurseTree(Host& host, const QString& folder, const Mp3Sink& add, const bool* stop = nullptr,
                 const WalkRule& rule = {});
