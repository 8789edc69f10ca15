#include "support/mounted_volume.h"

#include <QFile>

#include <sys/mount.h>

MountedVolume::MountedVolume(const QString& mountPoint) : mountPoint_(mountPoint)
{
    mounted_ = mount("marrowquill-test", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, nullptr) == 0;
}

MountedVolume::~MountedVolume()
{
    if (mounted_)
        umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}
