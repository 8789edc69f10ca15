#include "platform/read_only_file.h"

#ifdef Q_OS_UNIX

#include <QFile>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

ReadOnlyFile::ReadOnlyFile(const QString& path)
{
    // Qt encodes file names as UTF-8 on POSIX; short names are encoded on the stack. O_NONBLOCK
    // keeps a named pipe that carries a file's name from stopping the caller: its read fails.
    char stackName[4096];
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    if (utf8.requiredSpace(path.size()) < qsizetype(sizeof stackName)) {
        char* end = utf8.appendToBuffer(stackName, path);
        *end = '\0';
        fd_ = ::open(stackName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } else {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd_ < 0)
        error_ = errno;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ReadOnlyFile::isOpen() const
{
    return fd_ >= 0;
}

qint64 ReadOnlyFile::readAt(qint64 offset, char* buffer, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, buffer + done, size_t(size - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

QString ReadOnlyFile::errorString() const
{
    return qt_error_string(error_);
}

#else

#include <QFile>

struct ReadOnlyFile::Impl {
    explicit Impl(const QString& path) : file(path) {}
    QFile file;
};

ReadOnlyFile::ReadOnlyFile(const QString& path) : impl_(new Impl(path))
{
    impl_->file.open(QIODevice::ReadOnly);
}

ReadOnlyFile::~ReadOnlyFile()
{
    delete impl_;
}

bool ReadOnlyFile::isOpen() const
{
    return impl_->file.isOpen();
}

qint64 ReadOnlyFile::readAt(qint64 offset, char* buffer, qint64 size)
{
    if (!impl_->file.seek(offset))
        return -1;
    return impl_->file.read(buffer, size);
}

QString ReadOnlyFile::errorString() const
{
    return impl_->file.errorString();
}

#endif
