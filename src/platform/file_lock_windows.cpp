#ifdef _WIN32

#include "platform/file_lock.h"

#include <QDir>

#include <windows.h>

namespace {

QString Reason(DWORD error)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString reason =
        text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("error %1").arg(error);
    LocalFree(text);
    return reason;
}

HANDLE Handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

bool FileLock::open(const QString& path, QString* error)
{
    close();
    const HANDLE handle =
        CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error)
            *error = Reason(GetLastError());
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    path_ = path;
    // The file stays after every holder (below), so it always counts as found.
    found_ = true;
    return true;
}

FileLock::Result FileLock::tryLock(Mode mode, QString* error)
{
    OVERLAPPED whole = {};
    // Windows keeps a shared and an exclusive lock of one handle side by side: the old one goes.
    UnlockFileEx(Handle(handle_), 0, MAXDWORD, MAXDWORD, &whole);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(Handle(handle_), flags, 0, MAXDWORD, MAXDWORD, &whole)) {
        locked_ = true;
        return Result::Locked;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
        return Result::Busy;
    if (error)
        *error = Reason(code);
    return Result::Failed;
}

// The file stays: Windows refuses to open a file that is being removed, so a waiter would fail.
void FileLock::close()
{
    if (handle_ != kNoHandle)
        closeHandle();
}

void FileLock::closeHandle()
{
    CloseHandle(Handle(handle_));
    handle_ = kNoHandle;
    locked_ = false;
}

#endif
