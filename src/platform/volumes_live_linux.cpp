#ifndef _WIN32

#include "platform/folder_listing.h"
#include "platform/volume_identity.h"
#include "platform/volumes_linux.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The sysfs folder of a mount's block device: by the device node it names, else by its numbers
// (a source such as /dev/root names no node, but its numbers are the device's).
QString SysfsFolder(const MountEntry& mount)
{
    if (mount.source.startsWith(u"/dev/")) {
        const QString node = QFileInfo(mount.source).canonicalFilePath();
        struct stat st;
        if (!node.isEmpty() && stat(QFile::encodeName(node).constData(), &st) == 0 && S_ISBLK(st.st_mode)) {
            const QString folder = "/sys/class/block/" + QFileInfo(node).fileName();
            if (QFileInfo::exists(folder))
                return QFileInfo(folder).canonicalFilePath();
        }
    }
    if (!mount.majorMinor.startsWith(u"0:")) {
        const QString folder = "/sys/dev/block/" + mount.majorMinor;
        if (QFileInfo::exists(folder))
            return QFileInfo(folder).canonicalFilePath();
    }
    return {};
}

std::optional<BlockDevice> LiveBlockDevice(const MountEntry& mount)
{
    const QString folder = SysfsFolder(mount);
    if (folder.isEmpty())
        return std::nullopt;
    // A partition has no removable flag of its own: its disk, the folder above it, has.
    const QString disk = QFileInfo::exists(folder + "/partition") ? QFileInfo(folder).path() : folder;
    BlockDevice device;
    device.removable = ReadAll(disk + "/removable").trimmed() == "1";
    device.usb = folder.contains(u"/usb");
    return device;
}

} // namespace

VolumeTable LiveVolumeTable()
{
    const std::vector<MountEntry> mounts = ParseMountInfo(ReadAll("/proc/self/mountinfo"));
    VolumeTable table = ClassifyVolumes(mounts, LiveBlockDevice);
    // Single files can be mounted too (a container's /etc/hosts): only folders are drives.
    std::erase_if(table, [](const Volume& volume) { return !QFileInfo(volume.root).isDir(); });
    // Only the drives a scan may enter are asked who they are: a network file system may hang.
    for (Volume& volume : table) {
        if (volume.type == DriveType::Other)
            continue;
        for (auto mount = mounts.rbegin(); mount != mounts.rend(); ++mount) {
            if (WithTrailingSeparator(mount->mountPoint) == volume.root) {
                volume.identity = ReadVolumeIdentity(mount->source, volume.root);
                if (volume.identity.fsType.isEmpty())
                    volume.identity.fsType = mount->fsType;
                break;
            }
        }
    }
    return WithRemovableMediaFolders(std::move(table),
                                     [](const QString& folder) { return QFileInfo(folder).isDir(); });
}

#endif
