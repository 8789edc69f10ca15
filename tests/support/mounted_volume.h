#pragma once

#include <QString>

// A small in-memory file system mounted at a folder for the life of the object (tests run as root
// can mount; elsewhere mounted() is false and the test skips itself).
class MountedVolume {
public:
    // `sizeBytes` above 0 limits what the file system holds, rounded up to whole pages: a full disk.
    explicit MountedVolume(const QString& mountPoint, qint64 sizeBytes = 0);
    ~MountedVolume();
    MountedVolume(const MountedVolume&) = delete;
    MountedVolume& operator=(const MountedVolume&) = delete;

    bool mounted() const { return mounted_; }

private:
    QString mountPoint_;
    bool mounted_ = false;
};
