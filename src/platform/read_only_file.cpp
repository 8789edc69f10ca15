#include "platform/read_only_file.h"

#include "platform/file_names.h"
#include "platform/long_path.h"
#include "platform/read_at_offset.h"

#include <algorithm>

#ifdef Q_OS_UNIX

#include <QFile>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

ReadOnlyFile::ReadOnlyFile(const QString& path)
{
    // A name without surrogates is plain UTF-8, encoded on the stack when it is short; any other
    // goes through the system codec, which gives stray bytes back as they are. O_NONBLOCK keeps a
    // named pipe that carries a file's name from stopping the caller: its read fails.
    char stackName[4096];
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const bool plain = std::none_of(path.cbegin(), path.cend(), [](QChar c) { return c.isSurrogate(); });
    if (plain && utf8.requiredSpace(path.size()) < qsizetype(sizeof stackName)) {
        char* end = utf8.appendToBuffer(stackName, path);
        *end = '\0';
        fd_ = ::open(stackName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } else {
        // A path longer than the system takes in one call is opened a stretch at a time.
        fd_ = OpenNativePath(NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

bool ReadOnlyFile::accessDenied() const
{
    return fd_ < 0 && (error_ == EACCES || error_ == EPERM);
}

qint64 ReadOnlyFile::readAt(qint64 offset, char* buffer, qint64 size)
{
    return ReadAtOffset(fd_, offset, buffer, size, error_);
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

bool ReadOnlyFile::accessDenied() const
{
    // Qt tells no reason for a failed open: a file that is there and does not open is refused.
    return !impl_->file.isOpen() && impl_->file.exists();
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
