#pragma once

#include <QString>

// Places that even root cannot write, for showing access failures; tests here run as root, where
// permission bits stop nothing. Each is undone when it goes out of scope. Where this machine cannot
// make one (no capability, a file system without the attribute), available() is false and `why`
// says so, for GTEST_SKIP.

// The immutable attribute of an ext file system (chattr +i).
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool available() const { return made_; }
    QString why;

private:
    QString path_;
    bool made_ = false;
};

// The folder bind-mounted read-only onto itself: a read-only medium.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const QString& folder);
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    bool available() const { return made_; }
    QString why;

private:
    QString folder_;
    bool made_ = false;
};
