/*
 * Answers from the system's current attributes or mode bits, asked anew at each call and never
 * kept. The two questions turn a failed lookup into false, while ClearAttributes reports the
 * reason as a FileAccess.
 */
#include "platform/file_attributes.h"

#include "platform/file_names.h"

#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <sys/stat.h>
#endif

#ifdef _WIN32

bool IsVisibleFile(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    // The invalid value has all bits set, so it is ruled out before single bits are tested.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

bool IsReadOnly(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

FileAccess ClearAttributes(const QString& path)
{
    if (SetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()), FILE_ATTRIBUTE_NORMAL))
        return FileAccess::Ok;
    return FileAccessFromError(GetLastError());
}

#else

bool IsVisibleFile(const QString& path)
{
    // Without a slash the index is -1, so "song.mp3" is tested from character 0. The size test
    // keeps at() in range for an empty path or one ending in a slash.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (path.size() == slash + 1 || path.at(slash + 1) == u'.')
        return false;
    struct stat info {};
    return ::stat(NativePath(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsReadOnly(const QString& path)
{
    struct stat info {};
    return ::stat(NativePath(path).constData(), &info) == 0 && !(info.st_mode & S_IWUSR);
}

FileAccess ClearAttributes(const QString& path)
{
    const QByteArray name = NativePath(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return FileAccessFromError(errno);
    // Only a missing owner write bit is touched: changing the mode of a file someone else owns
    // fails even where writing it would succeed.
    if (info.st_mode & S_IWUSR)
        return FileAccess::Ok;
    // The mask drops the file type and keeps the permission bits: 0100444 becomes 0444, then 0644.
    if (::chmod(name.constData(), (info.st_mode & 07777) | S_IWUSR) != 0)
        return FileAccessFromError(errno);
    return FileAccess::Ok;
}

#endif
