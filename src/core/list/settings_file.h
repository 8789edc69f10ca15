#pragma once

#include "core/list/settings.h"

#include <QString>

// Loads a ten-line settings file. Throws CommandFailure when it cannot be read or converted.
Settings ReadSettingsFile(const QString& path);
// Replaces the file atomically with the ten lines of `settings`. Throws CommandFailure.
void WriteSettingsFile(const QString& path, const Settings& settings);
// The changes Create List makes in memory before a build, in this order: only "mp3" is probed; a
// playlist forces the playlist shape.
void ApplyBuildOverrides(Settings& settings);
// The first of them alone, as the rebuilds of an open list apply it.
void ApplyFileTypeOverride(Settings& settings);
