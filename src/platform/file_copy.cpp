/*
 * Copies a file by filling a temporary file made by CreateFileBeside and then renaming it to the
 * target. CopyFileWithoutReplacing tries copyInKernel first and runs copyBlocks only when that
 * returns false. Errors leave through fail(), which throws CommandFailure; once the scope guard
 * exists, the unwinding passes through it and removes the temporary file.
 */
#include "platform/file_copy.h"

#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/file_rename.h"
#include "platform/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstring>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void fail(const QString& what, const QString& path, const QString& reason)
{
    throw CommandFailure(
        QStringLiteral("Cannot %1 %2: %3").arg(what, QDir::toNativeSeparators(path), reason));
}

// The system copies inside the kernel where it can; false when it cannot for these two files, before
// anything was written.
bool copyInKernel(QFile& in, QFile& out, const QString& target)
{
#ifdef Q_OS_LINUX
    const int from = in.handle();
    const int to = out.handle();
    bool started = false;
    for (;;) {
        // With null offsets both descriptors' own positions advance, so each call goes on where
        // the last ended. A call moves at most 1 GiB and may move less: 2.5 GiB takes at least
        // three calls, then one returning 0 ends the loop.
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0)
            return true;
        if (copied > 0) {
            started = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (!started && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return false;
        fail(QStringLiteral("write"), target, QString::fromLocal8Bit(std::strerror(errno)));
    }
#else
    return false;
#endif
}

void copyBlocks(QFile& in, QFile& out, const QString& source, const QString& target)
{
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0)
            fail(QStringLiteral("read"), source, in.errorString());
        if (got == 0)
            return;
        if (out.write(block.constData(), got) != got)
            fail(QStringLiteral("write"), target, out.errorString());
    }
}

} // namespace

void CopyFileWithoutReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("read"), source, in.errorString());
    QFile out;
    QString name;
    QString reason;
    if (!CreateFileBeside(target, "new", out, name, &reason))
        fail(QStringLiteral("write"), target, reason);
    // Gone again unless it was given the target's name.
    bool named = false;
    // Closed before removal, because Windows can refuse to remove an open file.
    const auto removeUnnamed = qScopeGuard([&] {
        if (!named) {
            out.close();
            RemoveFile(name);
        }
    });
    if (!copyInKernel(in, out, target))
        copyBlocks(in, out, source, target);
    if (!out.flush())
        fail(QStringLiteral("write"), target, out.errorString());
    // Set while the file still has its temporary name, so the target does not appear first with
    // other permissions.
    QFile::setPermissions(name, in.permissions());
    out.close();
    if (!RenameWithoutReplacing(name, target)) {
        // exists() looks through links, so a broken link holding the name is found only by
        // isSymLink().
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            fail(QStringLiteral("write"), target, QStringLiteral("the file exists"));
        fail(QStringLiteral("write"), target, QStringLiteral("it cannot be given its name"));
    }
    named = true; // it carries the target's name now
}
