#pragma once

#include <QString>

// A small in-memory file system mounted at a folder for the life of the object (tests run as root
// can mount; elsewhere mounted() is false and the test skips itself).
class MountedVolume {
public:
    explicit MountedVolume(const QString& mountPoint);
    ~MountedVolume();
    MountedVolume(const MountedVolume&) = delete;
    MountedVolume& operator=(const MountedVolume&) = delete;

    bool mounted() const { return mounted_; }

private:
    QString mountPoint_;
    bool mounted_ = false;
};
