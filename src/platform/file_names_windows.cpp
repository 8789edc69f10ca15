/*
 * Answers the same path questions through Qt's file classes, which take the QString directly, so
 * NativePath plays no part in the other functions here.
 */
#ifdef _WIN32

#include "platform/file_names.h"

#include <QDateTime>
#include <QDir>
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

FileStamp StampOf(const QString& path)
{
    const QFileInfo file(path);
    FileStamp stamp;
    stamp.exists = file.exists();
    stamp.isFile = file.isFile();
    stamp.size = file.size();
    // Milliseconds are scaled to the nanoseconds the field holds: 5 ms becomes 5000000. The device
    // and node fields keep 0, so comparing two stamps rests on the other fields.
    stamp.modified = file.lastModified().toMSecsSinceEpoch() * 1000000;
    return stamp;
}

bool RemoveFile(const QString& path)
{
    return QFile::remove(path);
}

QString FinalLinkTarget(const QString& path)
{
    QString current = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // symLinkTarget() gives an absolute path, so no joining with the link's folder is needed. The
    // limit of 40 ends a cycle.
    for (int link = 0; link < 40 && QFileInfo(current).isSymLink(); ++link)
        current = QDir::cleanPath(QFileInfo(current).symLinkTarget());
    return current;
}

QUrl LocalFileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

#endif
