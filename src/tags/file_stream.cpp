/*
 * Serves TagLib's reads from a read-only file. readBlock cuts a request to what lies between the
 * position and the length given at construction, and the private read answers it from a window in
 * memory or from the file.
 */
#include "tags/file_stream.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

ReadOnlyFileStream::ReadOnlyFileStream(const QString& path, qint64 length, bool named)
    : file_(path), name_(named ? QFileInfo(path).fileName().toUtf8() : QByteArray()), length_(length)
{
}

TagLib::FileName ReadOnlyFileStream::name() const
{
    return name_.constData();
}

TagLib::ByteVector ReadOnlyFileStream::readBlock(unsigned long length)
{
    // A length past the end (a damaged header's claim) reads what there is, never allocates more.
    const qint64 left = std::max<qint64>(0, length_ - position_);
    // With a length of 1000 and the position at 900, a request for 65,535 bytes becomes 100; at or
    // past the end it becomes 0.
    const qint64 wanted = length < static_cast<unsigned long>(left) ? qint64(length) : left;
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    if (wanted == 0)
        return block;
    const qint64 got = read(block.data(), wanted);
    if (got <= 0)
        return TagLib::ByteVector();
    block.resize(static_cast<unsigned int>(got));
    position_ += got;
    return block;
}

qint64 ReadOnlyFileStream::read(char* to, qint64 size)
{
    constexpr qint64 kWindow = 64 * 1024;
    const auto inWindow = [&] {
        return position_ >= windowAt_ && position_ + size <= windowAt_ + window_.size();
    };
    // Requests of 64 KiB or more are not worth a refill and leave the window as it was.
    if (!inWindow() && size < kWindow) {
        window_.resize(qMin(kWindow, length_ - position_));
        const qint64 got = file_.readAt(position_, window_.data(), window_.size());
        window_.resize(qMax<qint64>(0, got));
        windowAt_ = position_;
    }
    // Also reached after a short refill: the window was cut to the bytes that arrived, so leftover
    // ones are not served.
    if (!inWindow())
        return file_.readAt(position_, to, size);
    std::memcpy(to, window_.constData() + (position_ - windowAt_), size_t(size));
    return size;
}

void ReadOnlyFileStream::seek(long offset, Position p)
{
    qint64 base = 0;
    if (p == Current)
        base = position_;
    else if (p == End)
        base = length_;
    // As the system's own seek: a place before the start is refused and the position stays.
    if (base + offset >= 0)
        position_ = base + offset;
}
