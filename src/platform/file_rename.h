#pragma once

#include <QString>

// A new name that keeps a file in its folder and names a file: not empty, not "." or "..", without
// a path separator, and without NUL, which would cut the path short.
bool IsUsableNewName(const QString& name);

// True when both paths name one existing file, as two spellings that differ only in letter case do
// where the file system ignores case.
bool IsSameFile(const QString& a, const QString& b);

// Renames a file without ever replacing another one: false when anything is at `newPath` already
// (checked by the system in the rename itself, so nothing can slip in between), or when the rename
// fails. A change of letter case of the same file goes through a temporary name, so that it also
// works where the file system ignores case. A rename onto the file's own path succeeds when it exists.
bool RenameWithoutReplacing(const QString& oldPath, const QString& newPath);
