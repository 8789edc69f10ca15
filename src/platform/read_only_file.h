#pragma once

#include <QString>

// A file opened for reading only, for a few short reads at given offsets. On POSIX it goes straight
// to open/pread without Qt's file engine: the bit-rate probe opens every MP3 of a scan with it.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const;
    // True when the file is there but its user may not open it (its rights, or on Windows a lock).
    bool accessDenied() const;
    // Reads up to `size` bytes at `offset`, fewer only at the end of the file; -1 on a failure.
    qint64 readAt(qint64 offset, char* buffer, qint64 size);
    // Why the last open or read failed, in the system's words.
    QString errorString() const;

private:
#ifdef Q_OS_UNIX
    int fd_ = -1;
    int error_ = 0;
#else
    struct Impl;
    Impl* impl_;
#endif
};
