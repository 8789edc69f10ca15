/*
 * Puts a fuzzer's raw bytes into files in one temporary folder per process, and cuts them into
 * pieces. The same name means the same file, so a later write replaces its content. A failed write
 * or check prints a report and aborts.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// In memory where the system has such a folder: every input is written as a file.
const QTemporaryDir& RunFolder()
{
    // Made on first use and removed at a normal exit; an abort runs no destructors, so the folder
    // then stays.
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/marrowquill-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/marrowquill-fuzz-XXXXXX"));
    return folder;
}

} // namespace

QString InputPath(const QString& name)
{
    return RunFolder().filePath(name);
}

QString WriteInput(const QString& name, const QByteArray& bytes)
{
    const QString path = InputPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFailure(__FILE__, __LINE__, "the input could be written", path);
    return path;
}

QByteArray ReadInput(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FuzzFailure(const char* file, int line, const char* condition, const QString& detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", file, line, condition, qPrintable(detail));
    std::abort();
}

QByteArray InputPieces::next()
{
    if (at_ >= bytes_.size())
        return {};
    qsizetype end = bytes_.indexOf('\0', at_);
    if (end < 0)
        end = bytes_.size();
    const QByteArray piece = bytes_.mid(at_, end - at_);
    // Steps over the zero byte: after "ab", zero, "c" the position is 5, past the size of 4, hence
    // the >= test above.
    at_ = end + 1;
    return piece;
}

int InputPieces::nextByte()
{
    // Unsigned, so FF gives 255; used-up input gives 0.
    return at_ < bytes_.size() ? uchar(bytes_.at(at_++)) : 0;
}
