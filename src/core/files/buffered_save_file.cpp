#include "core/files/buffered_save_file.h"

#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/file_replacement.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <vector>

namespace {

constexpr qsizetype kBlockSize = 1 << 20;

} // namespace

QString NameBeside(const QString& path, const char* kind)
{
    return QStringLiteral("%1.%2%3")
        .arg(path, QLatin1String(kind))
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

BufferedSaveFile::BufferedSaveFile(const QString& path) : path_(path), target_(FinalLinkTarget(path))
{
    // A link (or a chain of them) is followed, so that the file it ends at is replaced and the
    // links stay.
    // A few tries: a name taken by another file (a temporary file of a crashed run) is passed over.
    for (int attempt = 0; attempt < 8; ++attempt) {
        file_.setFileName(NameBeside(target_, "new"));
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (file_.exists())
            continue;
        fail(file_.errorString());
    }
    if (!file_.isOpen())
        fail(file_.errorString());
    // The new file keeps the old one's owner, group and mode, as an edit in place would.
    KeepOwnerAndMode(file_, target_);
    buffer_.reserve(kBlockSize);
}

BufferedSaveFile::~BufferedSaveFile()
{
    if (!replaced_) {
        file_.close();
        file_.remove();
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
    if (!ReplaceFile(file_.fileName(), target_, &reason))
        fail(reason);
    replaced_ = true;
}

void BufferedSaveFile::commit()
{
    finish();
    replace();
}
