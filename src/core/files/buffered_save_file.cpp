#include "core/files/buffered_save_file.h"

#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/file_replacement.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

constexpr qsizetype kBlockSize = 1 << 20;

} // namespace

BufferedSaveFile::BufferedSaveFile(const QString& path) : path_(path), target_(FinalLinkTarget(path))
{
    // A link (or a chain of them) is followed, so that the file it ends at is replaced and the
    // links stay.
    QString reason;
    if (!CreateFileBeside(target_, "new", file_, temporary_, &reason))
        fail(reason);
    // The new file keeps the old one's owner, group and mode, as an edit in place would.
    KeepOwnerAndMode(file_, target_);
    buffer_.reserve(kBlockSize);
}

BufferedSaveFile::~BufferedSaveFile()
{
    if (!replaced_) {
        file_.close();
        RemoveFile(temporary_);
    }
}

void BufferedSaveFile::fail(const QString& reason) const
{
    throw CommandFailure(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path_), reason));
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
    QString reason;
    if (!WriteWhole(file_, buffer_, &reason))
        fail(reason);
    buffer_.resize(0); // keeps the block allocated
}

void BufferedSaveFile::finish()
{
    if (finished_)
        return;
    flush();
    QString reason;
    if (!SyncFile(file_, &reason))
        fail(reason);
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        fail(file_.errorString());
    finished_ = true;
}

void BufferedSaveFile::replace()
{
    finish();
    QString reason;
    if (!ReplaceFile(temporary_, target_, &reason))
        fail(reason);
    replaced_ = true;
}

void BufferedSaveFile::commit()
{
    finish();
    replace();
}
