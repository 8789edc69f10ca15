/*
 * Mounts a tmpfs over a folder and, only if that worked, detaches it lazily in the destructor, so
 * a file still open there does not block it.
 */
#include "support/mounted_volume.h"

#include <QFile>

#include <sys/mount.h>

MountedVolume::MountedVolume(const QString& mountPoint, qint64 sizeBytes) : mountPoint_(mountPoint)
{
    const QByteArray options = sizeBytes > 0 ? "size=" + QByteArray::number(sizeBytes) : QByteArray();
    mounted_ = mount("marrowquill-test", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                     sizeBytes > 0 ? options.constData() : nullptr) == 0;
}

MountedVolume::~MountedVolume()
{
    if (mounted_)
        umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}
