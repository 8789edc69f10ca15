#ifndef _WIN32

#include "platform/file_lock.h"
#include "platform/file_names.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int OpenLockFile(const QByteArray& path, bool& found)
{
    // A few tries: a file found may be removed by its last holder before it is opened.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int handle = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        found = handle < 0 && errno == EEXIST;
        if (found)
            handle = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        // A lock file only a reader may write to still takes a lock: flock needs no write access.
        if (handle < 0 && (errno == EACCES || errno == EROFS)) {
            handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            found = handle >= 0;
        }
        if (handle >= 0 || errno != ENOENT)
            return handle;
    }
    return -1;
}

// Whether the open file is still the one at `path`, not one its last holder removed.
bool StillAtPath(int handle, const QByteArray& path)
{
    struct stat opened {
    }, named{};
    return ::fstat(handle, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

bool FileLock::open(const QString& path, QString* error)
{
    close();
    const int handle = OpenLockFile(NativePath(path), found_);
    if (handle < 0) {
        if (error)
            *error = Reason(errno);
        return false;
    }
    handle_ = handle;
    path_ = path;
    return true;
}

// flock, not fcntl: its lock belongs to the open handle, so closing another handle of the same file
// in this process (a copy, a check) never drops it.
FileLock::Result FileLock::tryLock(Mode mode, QString* error)
{
    const QByteArray native = NativePath(path_);
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (;;) {
        if (::flock(int(handle_), operation) != 0) {
            if (errno == EINTR)
                continue;
            if (errno == EWOULDBLOCK)
                return Result::Busy;
            if (error)
                *error = Reason(errno);
            return Result::Failed;
        }
        if (StillAtPath(int(handle_), native)) {
            locked_ = true;
            return Result::Locked;
        }
        // The file was removed by the holder before: the lock is taken on the one at the path now.
        ::close(int(handle_));
        handle_ = OpenLockFile(native, found_);
        if (handle_ < 0) {
            handle_ = kNoHandle;
            if (error)
                *error = Reason(errno);
            return Result::Failed;
        }
    }
}

void FileLock::close()
{
    if (handle_ == kNoHandle)
        return;
    // Only a holder that no other handle waits with or shares the lock removes the file; a reader
    // that cannot have it alone leaves it to the last one.
    if (locked_ && ::flock(int(handle_), LOCK_EX | LOCK_NB) == 0 &&
        StillAtPath(int(handle_), NativePath(path_)))
        ::unlink(NativePath(path_).constData());
    closeHandle();
}

void FileLock::closeHandle()
{
    ::close(int(handle_));
    handle_ = kNoHandle;
    locked_ = false;
}

#endif
