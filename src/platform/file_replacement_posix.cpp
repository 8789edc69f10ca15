/*
 * Carries out the steps of replacing a file with POSIX calls. KeepOwnerAndMode, WriteWhole and
 * SyncFile act on the descriptor of the QFile that CreateFileBeside opened, so they must run
 * before it is closed; ReplaceFile, LinkFile and SyncFolder act on paths. System errors become
 * text from errno, which has to be read before another call changes it.
 */
#ifndef _WIN32

#include "platform/file_names.h"
#include "platform/file_replacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CreateFileBeside(const QString& target, const char* kind, QFile& file, QString& name, QString* error)
{
    // A few tries: a name taken by another file (a temporary file of a crashed run) is passed over.
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = NameBeside(target, kind);
        // O_EXCL makes the check and the creation one step: an existing name, even a broken link,
        // gives EEXIST and another random name is tried.
        const int handle =
            ::open(NativePath(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle < 0) {
            if (errno == EEXIST)
                continue;
            // Other errors would meet the next name too; errno still holds the reason for the
            // message below.
            break;
        }
        // AutoCloseHandle hands the descriptor to the QFile. When open fails, it is still ours to
        // close, and the empty file ours to remove.
        if (file.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            return true;
        ::close(handle);
        ::unlink(NativePath(name).constData());
        if (error)
            *error = file.errorString();
        return false;
    }
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool ReplaceFile(const QString& from, const QString& to, QString* error)
{
    // rename swaps the name atomically but only within one file system, which a file made beside
    // its target satisfies.
    if (std::rename(NativePath(from).constData(), NativePath(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool LinkFile(const QString& existing, const QString& newName)
{
    return ::link(NativePath(existing).constData(), NativePath(newName).constData()) == 0;
}

void KeepOwnerAndMode(QFile& newFile, const QString& oldFile)
{
    struct stat old {};
    // With no old plain file to copy from, the new file keeps what it was created with. Otherwise
    // the mask 07777 drops the type bits: 0100644 becomes 0644.
    if (::stat(NativePath(oldFile).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return;
    const int handle = newFile.handle();
    // The owner first: a change of owner clears the set-user and set-group bits the mode then sets.
    if (::fchown(handle, old.st_uid, old.st_gid) != 0)
        (void)::fchown(handle, uid_t(-1), old.st_gid);
    (void)::fchmod(handle, old.st_mode & 07777);
}

namespace {

// Call it straight after the failing call, while errno is still that call's; it returns false so
// that callers can return its result.
bool Failed(QString* error)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace

bool WriteWhole(QFile& file, QByteArrayView bytes, QString* error)
{
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may take only part: if 6 of 10 bytes go, next moves on by 6 and the loop offers
        // the remaining 4.
        const ssize_t written = ::write(file.handle(), next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Failed(error);
        }
        next += written;
        left -= written;
    }
    return true;
}

bool SyncFile(QFile& file, QString* error)
{
    if (!file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return ::fsync(file.handle()) == 0 || Failed(error);
}

bool SyncFolder(const QString& folder)
{
    // A folder can only be opened for reading, which is enough for fsync; O_DIRECTORY refuses a
    // path that is something else.
    const int handle = ::open(NativePath(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

#endif
