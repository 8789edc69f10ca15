/*
 * Renames by the strongest means the system offers and falls back step by step where a file system
 * lacks it. RenameWithoutReplacing first decides whether both paths already mean one file; such a
 * pair takes a detour through a temporary name, any other goes straight to renameNoReplace.
 */
#include "platform/file_rename.h"

#include "platform/file_names.h"
#include "platform/folder_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

bool renameNoReplace(const QString& oldPath, const QString& newPath)
{
    // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target.
    return MoveFileExW(reinterpret_cast<const wchar_t*>(oldPath.utf16()),
                       reinterpret_cast<const wchar_t*>(newPath.utf16()), 0);
}

#else

bool renameNoReplace(const QString& oldPath, const QString& newPath)
{
    const QByteArray from = NativePath(oldPath);
    const QByteArray to = NativePath(newPath);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these codes mean the flag is not supported. Others, such as EEXIST, are the real answer
    // and must not reach the fallbacks.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
#endif
    // A file system without the flag: a hard link fails on an existing target, then the old name goes.
    if (::link(from.constData(), to.constData()) == 0) {
        // If the old name cannot be removed, the new one is taken back, so the file does not end
        // up with two names.
        if (::unlink(from.constData()) == 0)
            return true;
        ::unlink(to.constData());
        return false;
    }
    if (errno == EEXIST)
        return false;
    // Nor hard links (FAT): the last resort checks first and leaves a short window.
    struct stat info {};
    // lstat() also sees a broken link, and only ENOENT proves that the name is free.
    if (::lstat(to.constData(), &info) == 0 || errno != ENOENT)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

#endif

bool renameThroughTemporary(const QString& oldPath, const QString& newPath)
{
    const QFileInfo target(newPath);
    QString temporary;
    for (int attempt = 0; temporary.isEmpty() || StatPath(temporary).exists; ++attempt) {
        // Tries the suffixes 0 to 999, as in ".Song.mp3.renaming-0", then gives up.
        if (attempt == 1000)
            return false;
        temporary =
            target.dir().filePath(QStringLiteral(".%1.renaming-%2").arg(target.fileName()).arg(attempt));
    }
    if (!renameNoReplace(oldPath, temporary))
        return false;
    if (renameNoReplace(temporary, newPath))
        return true;
    // The second step failed, so the file gets its old name back.
    renameNoReplace(temporary, oldPath);
    return false;
}

} // namespace

bool IsUsableNewName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(u'/') && !name.contains(QChar(kNativeSeparator)) && !name.contains(QChar(u'\0'));
}

bool IsSameFile(const QString& a, const QString& b)
{
#ifdef _WIN32
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(a.toStdU16String()),
                                       std::filesystem::path(b.toStdU16String()), error);
#else
    struct stat first {};
    struct stat second {};
    // Device and inode together identify a file; an inode number alone can recur on another
    // volume.
    return ::stat(NativePath(a).constData(), &first) == 0 &&
           ::stat(NativePath(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
#endif
}

bool RenameWithoutReplacing(const QString& oldPath, const QString& newPath)
{
    if (oldPath == newPath)
        return StatPath(oldPath).exists;
    // Two hard links to one file also come here. The second step then finds `newPath` still taken,
    // the old name is restored and the result is false.
    if (IsSameFile(oldPath, newPath))
        return renameThroughTemporary(oldPath, newPath);
    return renameNoReplace(oldPath, newPath);
}
