#include "platform/open_file_read.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

bool CanReadOpenFileAt()
{
#ifdef Q_OS_UNIX
    return true;
#else
    return false;
#endif
}

qint64 ReadOpenFileAt(const QFile& file, qint64 offset, char* into, qint64 size, QString& failure)
{
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failure = qt_error_string(errno);
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
#else
    (void)file;
    (void)offset;
    (void)into;
    (void)size;
    failure = QStringLiteral("Reading at an offset is not available here");
    return -1;
#endif
}
