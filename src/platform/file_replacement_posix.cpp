#ifndef _WIN32

#include "platform/file_replacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool ReplaceFile(const QString& from, const QString& to, QString* error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool LinkFile(const QString& existing, const QString& newName)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0;
}

bool SyncFile(QFile& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

#endif
