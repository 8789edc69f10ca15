#pragma once

#include "platform/file_access.h"

#include <QString>

// Windows: the read-only attribute. Elsewhere: the owner may not write the file.
bool IsReadOnly(const QString& path);

// Clears the attributes that stop a file being written. Windows: read-only, hidden, system and
// archive. Elsewhere: gives the owner write permission when the owner lacks it.
FileAccess ClearAttributes(const QString& path);
