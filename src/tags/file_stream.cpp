#include "tags/file_stream.h"

#include <QFileInfo>

#include <algorithm>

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
    const qint64 wanted = length < static_cast<unsigned long>(left) ? qint64(length) : left;
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    if (wanted == 0)
        return block;
    const qint64 read = file_.readAt(position_, block.data(), wanted);
    if (read <= 0)
        return TagLib::ByteVector();
    block.resize(static_cast<unsigned int>(read));
    position_ += read;
    return block;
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
