/*
 * Leaves the work to Qt, which takes paths as text. QFileInfo looks through a link for everything
 * except isSymLink(), so a broken link has isLink set and exists false.
 */
#ifdef _WIN32

#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>

QByteArray NativePath(const QString& path)
{
    return path.toUtf8();
}

PathInfo StatPath(const QString& path)
{
    const QFileInfo file(path);
    PathInfo info;
    info.isLink = file.isSymLink();
    info.exists = file.exists();
    info.isFile = file.isFile();
    info.isFolder = file.isDir();
    info.readable = file.isReadable();
    info.executable = file.isExecutable();
    info.size = file.size();
    return info;
}

bool RemoveFile(const QString& path)
{
    return QFile::remove(path);
}

QUrl LocalFileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

#endif
