/*
 * Each function encodes its path with NativePath and makes plain system calls on the bytes;
 * failures come back as false or as a PathInfo with its defaults.
 */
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
    // Asked before stat(), so a broken link returns with isLink set and exists false.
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

bool RemoveFile(const QString& path)
{
    return ::unlink(NativePath(path).constData()) == 0;
}

QUrl LocalFileUrl(const QString& path)
{
    return QUrl::fromEncoded("file://" + NativePath(path).toPercentEncoding("/"), QUrl::StrictMode);
}

#endif
