/*
 * Answers questions about paths through POSIX calls, with NativePath turning each path into the
 * bytes those calls take. StatPath and StampOf look through links with stat, while FinalLinkTarget
 * walks them one at a time with lstat and readlink, decoding each target back to a QString.
 */
#ifndef _WIN32

#include "platform/file_names.h"
#include "platform/system_codec.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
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
    // lstat sees the link itself; the stat below refills st from its target. For a broken link
    // that second call fails, so isLink is true and exists stays false.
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

FileStamp StampOf(const QString& path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(NativePath(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.isFile = S_ISREG(st.st_mode);
    stamp.size = qint64(st.st_size);
    // 5 s and 7 ns become 5000000007.
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = quint64(st.st_dev);
    stamp.node = quint64(st.st_ino);
    return stamp;
}

bool RemoveFile(const QString& path)
{
    return ::unlink(NativePath(path).constData()) == 0;
}

QString FinalLinkTarget(const QString& path)
{
    QString current = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // The limit also ends a cycle of links; the path reached by then is returned.
    for (int link = 0; link < 40; ++link) {
        const QByteArray native = NativePath(current);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        // Some file systems, such as /proc, report size 0 for a link, so PATH_MAX is used there.
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : PATH_MAX), Qt::Uninitialized);
        const ssize_t length = ::readlink(native.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            break;
        // readlink adds no terminating NUL; its return value is the only length.
        target.truncate(qsizetype(length));
        const QString named = DecodeText(target.constData(), target.size());
        // A relative target counts from the link's own folder: "../c" in /a/b/link gives /a/c.
        current = QDir::cleanPath(QFileInfo(current).dir().absoluteFilePath(named));
    }
    return current;
}

QUrl LocalFileUrl(const QString& path)
{
    return QUrl::fromEncoded("file://" + NativePath(path).toPercentEncoding("/"), QUrl::StrictMode);
}

#endif
