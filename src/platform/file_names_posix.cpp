#ifndef _WIN32

#include "platform/file_names.h"
#include "platform/system_codec.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray NativePath(const QString& path)
{
    return EncodeText(path);
}

PathInfo StatPath(const QString& path)
{
    const QByteArray native = NativePath(path);
    PathInfo info;
    struct stat st {};
    info.isLink = ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (::stat(native.constData(), &st) != 0)
        return info;
    info.exists = true;
    info.isFile = S_ISREG(st.st_mode);
    info.isFolder = S_ISDIR(st.st_mode);
    info.size = qint64(st.st_size);
    info.readable = ::access(native.constData(), R_OK) == 0;
    info.executable = ::access(native.constData(), X_OK) == 0;
    return info;
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat x {};
    struct stat y {};
    return ::stat(NativePath(a).constData(), &x) == 0 && ::stat(NativePath(b).constData(), &y) == 0 &&
           x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool RenamePath(const QString& from, const QString& to)
{
    const QByteArray source = NativePath(from);
    const QByteArray target = NativePath(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // Where the file system cannot refuse in the same step: a second name, then the first goes.
    if (::link(source.constData(), target.constData()) == 0)
        return ::unlink(source.constData()) == 0;
    if (errno == EEXIST)
        return false;
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0)
        return false;
    return std::rename(source.constData(), target.constData()) == 0;
}

bool RemoveFile(const QString& path)
{
    return ::unlink(NativePath(path).constData()) == 0;
}

QUrl LocalFileUrl(const QString& path)
{
    return QUrl::fromEncoded("file://" + NativePath(path).toPercentEncoding("/"), QUrl::StrictMode);
}

#endif
