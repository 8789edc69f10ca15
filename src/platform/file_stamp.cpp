#include "platform/file_stamp.h"

#ifdef Q_OS_UNIX

#include "platform/file_names.h"

#include <sys/stat.h>

std::optional<ContentStamp> ReadContentStamp(const QString& path)
{
    struct stat st {};
    if (::stat(NativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ContentStamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

#else

#include <QDateTime>
#include <QFileInfo>

std::optional<ContentStamp> ReadContentStamp(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return ContentStamp{file.size(), file.lastModified().toMSecsSinceEpoch() * 1000000};
}

#endif
