/*
 * Maps the codes with one switch per platform; a code listed in neither group, such as a sharing
 * violation or EIO, becomes Failed.
 */
#include "platform/file_access.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

FileAccess FileAccessFromError(unsigned long code)
{
    switch (code) {
#ifdef _WIN32
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileAccess::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NOT_READY:
    case ERROR_INVALID_DRIVE:
        return FileAccess::Denied;
#else
    case ENOENT:
    // A parent in the path is a file, so nothing can exist below it.
    case ENOTDIR:
        return FileAccess::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileAccess::Denied;
#endif
    default:
        return FileAccess::Failed;
    }
}
