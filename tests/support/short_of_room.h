#pragma once

#include <QString>

#include <sys/resource.h>

// Ways to run out of room in the middle of a write, for showing that a failed write leaves a file as
// it was. Each is undone when it goes out of scope.

// No file of this process may grow past `bytes` (RLIMIT_FSIZE): a write that crosses the limit
// writes up to it and then fails, as on a full disk. Works for every user.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

// A small memory file system mounted on `folder` (needs CAP_SYS_ADMIN; otherwise available() is
// false and `why` says so, for GTEST_SKIP).
class SmallFileSystem {
public:
    SmallFileSystem(const QString& folder, qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool available() const { return made_; }
    QString why;

    // Fills every free block with a file of its own, so that a file here can only grow into the
    // unused end of its last block.
    void fill();

private:
    QString folder_;
    bool made_ = false;
};
