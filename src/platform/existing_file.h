#pragma once

#include "platform/file_access.h"

#include <QFile>
#include <QString>

// Opens a plain file that must already exist (it is never created) for reading, or for reading
// and writing, and says why when it cannot. On success `file` is open, unbuffered, and owns the
// handle; anything that is not a plain file (a folder, a pipe, a device) is Failed.
FileAccess OpenExistingFile(QFile& file, const QString& path, QIODevice::OpenMode mode);
