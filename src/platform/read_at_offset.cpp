/*
 * Repeats pread until the wanted bytes are in or the file ends.
 */
#include "platform/read_at_offset.h"

#ifdef Q_OS_UNIX

#include <cerrno>
#include <unistd.h>

qint64 ReadAtOffset(int fd, qint64 offset, char* into, qint64 size, int& error)
{
    qint64 done = 0;
    while (done < size) {
        // With 60 of 100 bytes read, the next call asks for 40 at offset + 60.
        const ssize_t got = ::pread(fd, into + done, size_t(size - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

#endif
