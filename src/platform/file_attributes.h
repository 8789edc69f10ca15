#pragma once

#include "platform/file_access.h"

#include <QString>

// A plain file (or a link to one) that a folder listing would show: hidden and system files count
// as missing (Windows: their attributes; elsewhere: a name starting with ".").
bool IsVisibleFile(const QString& path);

// Windows: the read-only attribute. Elsewhere: the owner may not write the file.
bool IsReadOnly(const QString& path);

// Clears the attributes that stop a file being written. Windows: read-only, hidden, system and
// archive. Elsewhere: gives the owner write permission when the owner lacks it.
FileAccess ClearAttributes(const QString& path);
