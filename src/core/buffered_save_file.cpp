/*
 * Gathers written bytes in memory and passes them to the file in blocks of at least 1 MiB, with
 * the remainder sent at commit.
 */
#include "core/buffered_save_file.h"

#include "core/failure.h"

#include <QDir>

namespace {

constexpr qsizetype kBlockSize = 1 << 20;

} // namespace

BufferedSaveFile::BufferedSaveFile(const QString& path) : path_(path), file_(path)
{
    if (!file_.open(QIODevice::WriteOnly))
        throw CommandFailure(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file_.errorString()));
    buffer_.reserve(kBlockSize);
}

void BufferedSaveFile::write(QByteArrayView bytes)
{
    buffer_.append(bytes);
    if (buffer_.size() >= kBlockSize)
        flush();
}

void BufferedSaveFile::flush()
{
    if (buffer_.isEmpty())
        return;
    // A short write counts as a failure too, and the buffer is emptied only after a full one.
    if (file_.write(buffer_) != buffer_.size())
        throw CommandFailure(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path_), file_.errorString()));
    buffer_.resize(0); // keeps the block allocated
}

void BufferedSaveFile::commit()
{
    // Without this, the last bytes, too few to fill a block, would be missing.
    flush();
    if (!file_.commit())
        throw CommandFailure(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path_), file_.errorString()));
}
