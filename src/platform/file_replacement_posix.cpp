/*
 * Thin wrappers over the POSIX calls; a caller syncs the new file before ReplaceFile and the
 * folder after it, since the rename itself forces nothing to disk.
 */
#ifndef _WIN32

#include "platform/file_names.h"
#include "platform/file_replacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool ReplaceFile(const QString& from, const QString& to, QString* error)
{
    if (std::rename(NativePath(from).constData(), NativePath(to).constData()) == 0)
        return true;
    // `error` may be null when the reason is not wanted.
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool LinkFile(const QString& existing, const QString& newName)
{
    return ::link(NativePath(existing).constData(), NativePath(newName).constData()) == 0;
}

bool SyncFile(QFile& file)
{
    // flush() comes first because fsync() covers only what has left QFile's buffer.
    return file.flush() && ::fsync(file.handle()) == 0;
}

bool SyncFolder(const QString& folder)
{
    const int handle = ::open(NativePath(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

#endif
