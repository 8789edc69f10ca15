#pragma once

#include <QString>

#include <cstdint>

// An advisory lock on a whole file, held through an open handle of its own: the system releases it
// when the handle closes or the process ends, so a crash or a kill never leaves it held. Programs
// that agree on the file agree on the lock; nothing else is kept from the file. On POSIX the file
// exists only while a lock is held or wanted: the last holder removes it, and a lock taken on a file
// that was removed meanwhile is taken again on the file now at the path.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };
    enum class Result { Locked, Busy, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the lock file at `path`, making it when missing; false with the system's reason.
    bool open(const QString& path, QString* error);
    // Takes the lock in `mode` without waiting: Busy while another handle holds a lock that
    // conflicts with it, Failed (with the system's reason) when the system refuses the call. A lock
    // held already turns into the new mode, which is not one step: between the two, another may
    // take the lock.
    Result tryLock(Mode mode, QString* error);
    // Gives the lock up; the file goes too when no other handle holds a lock on it.
    void close();
    bool isOpen() const { return handle_ != kNoHandle; }
    // Whether the file the lock is held on was there before this handle opened it: on POSIX, where
    // every holder that ends removes it, one left by a holder that was killed.
    bool foundFile() const { return found_; }

private:
    void closeHandle();

    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t handle_ = kNoHandle; // a descriptor on POSIX, a HANDLE on Windows
    QString path_;
    bool locked_ = false;
    bool found_ = false;
};
