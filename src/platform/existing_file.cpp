/*
 * Opens through the system's own call instead of by name through QFile, so that the file can be
 * checked before QFile sees it. The opened object is tested on its handle rather than its path, so
 * nothing can be swapped in between. The handle then becomes a C descriptor that `file` adopts,
 * and each failure on the way closes what is open.
 */
#include "platform/existing_file.h"

#include "platform/file_names.h"

#ifdef _WIN32
#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FileAccess OpenExistingFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    const bool write = mode & QIODevice::WriteOnly;
#ifdef _WIN32
    const HANDLE handle = CreateFileW(
        reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | (write ? GENERIC_WRITE : 0),
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FileAccessFromError(GetLastError());
    // CreateFileW opens pipes and consoles too; only a disk file goes on.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return FileAccess::Failed;
    }
    const int fd =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), (write ? _O_RDWR : _O_RDONLY) | _O_BINARY);
    // Until the descriptor exists the handle must be closed by itself; afterwards closing the
    // descriptor closes both.
    if (fd < 0) {
        CloseHandle(handle);
        return FileAccess::Failed;
    }
#else
    // Non-blocking, so that a pipe with an .mp3 name cannot hang the caller before it is refused.
    const int fd =
        ::open(NativePath(path).constData(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return FileAccessFromError(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileAccess::Failed;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
    const QIODevice::OpenMode openMode =
        (write ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered;
    // AutoCloseHandle passes ownership only when this succeeds.
    if (!file.open(fd, openMode, QFileDevice::AutoCloseHandle)) {
#ifdef _WIN32
        _close(fd);
#else
        ::close(fd);
#endif
        return FileAccess::Failed;
    }
    return FileAccess::Ok;
}
