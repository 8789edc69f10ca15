#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

// A file written whole or not at all: the bytes go to a temporary file beside the target, which
// replaces the old file only at commit(). Writes are gathered into large blocks. Dropping the
// object without commit() removes the temporary file and leaves the old file as it was. Every
// failure throws CommandFailure.
class BufferedSaveFile {
public:
    explicit BufferedSaveFile(const QString& path);
    ~BufferedSaveFile();
    BufferedSaveFile(const BufferedSaveFile&) = delete;
    BufferedSaveFile& operator=(const BufferedSaveFile&) = delete;

    void write(QByteArrayView bytes);
    // finish(), then replace().
    void commit();
    const QString& path() const { return path_; }
    // The file replaced: the path, or the file it links to.
    const QString& target() const { return target_; }
    // The file the bytes go to until replace().
    QString temporaryPath() const { return file_.fileName(); }

    // The two halves of commit, for files that replace their old ones together (CommitTogether):
    // every byte written reaches the disk and the temporary file is closed...
    void finish();
    // ...then it moves over the target in one step.
    void replace();

private:
    void flush();
    [[noreturn]] void fail(const QString& reason) const;

    QString path_;
    QString target_;
    QFile file_; // the temporary file
    QByteArray buffer_;
    bool finished_ = false;
    bool replaced_ = false;
};

// Replaces several files as one: every file is finished before the first replaces its old file,
// and when a later one cannot replace its old file, those already replaced get their old files
// back. So the targets are all old or all new after a failure, which throws CommandFailure.
// Between the renames a commit record at `recordPath` (core/commit_record.h) names the new files,
// so that FinishInterruptedCommit moves the rest in after a crash.
// `afterStep`, for tests only, is called with 0 before the commit begins and with 1, 2, ... after
// each step: the files finished, the old files kept, the record written, each rename, the kept
// names removed, the record removed.
void CommitTogether(const std::vector<BufferedSaveFile*>& files, const QString& recordPath,
                    const std::function<void(int step)>& afterStep = {});
