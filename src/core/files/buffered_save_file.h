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
    const QString& temporaryPath() const { return temporary_; }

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
    QFile file_;        // the temporary file, open
    QString temporary_; // its name
    QByteArray buffer_;
    bool finished_ = false;
    bool replaced_ = false;
};
