#include "platform/file_lock.h"

#include <utility>

// What a lock is to the program, the same on every system; taking and giving it up is the system's.
FileLock::~FileLock()
{
    close();
}

FileLock::FileLock(FileLock&& other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_)), locked_(other.locked_), found_(other.found_)
{
    other.handle_ = kNoHandle;
    other.locked_ = false;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        locked_ = other.locked_;
        found_ = other.found_;
        other.handle_ = kNoHandle;
        other.locked_ = false;
    }
    return *this;
}
