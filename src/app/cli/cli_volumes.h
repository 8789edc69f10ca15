#pragma once

#include "platform/volumes.h"

#include <QString>

// The volume table of --volumes FILE: one volume a line, its root, a TAB and its type (fixed,
// removable, cdrom or other). A root is made absolute and gets its trailing separator; the roots come in
// ascending order, as the live table's do. False, with the offending line in `error`, for any other line.
bool ReadVolumeFile(const QString& path, VolumeTable& table, QString& error);
