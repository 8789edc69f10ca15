#ifdef _WIN32

#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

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

bool SameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(a.toStdWString()),
                                       std::filesystem::path(b.toStdWString()), error);
}

bool RenamePath(const QString& from, const QString& to)
{
    return QFile::rename(from, to);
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
