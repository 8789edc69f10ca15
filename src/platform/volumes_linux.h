#pragma once

#include "platform/volumes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The Linux volume table, worked out from /proc/self/mountinfo and sysfs. Kept apart from the
// reading so that the rules can be shown on fixed texts.

// One line of mountinfo, with its octal escapes (\040 for a blank) decoded.
struct MountEntry {
    QString majorMinor; // "8:1"
    QString root;       // the folder of the file system that is mounted ("/" unless a bind mount)
    QString mountPoint;
    QString fsType;
    QString source; // "/dev/sdb1", "server:/export", "tmpfs"

    friend bool operator==(const MountEntry&, const MountEntry&) = default;
};

// What sysfs tells of the block device behind a mount.
struct BlockDevice {
    bool removable = false; // the `removable` flag of the disk (of its parent disk for a partition)
    bool usb = false;       // attached through USB
};

// The block device of a mount, or nothing when it is not on a block device.
using BlockDeviceLookup = std::function<std::optional<BlockDevice>(const MountEntry&)>;

std::vector<MountEntry> ParseMountInfo(const QByteArray& text);

// Kernel and virtual file systems that are no drive a user would name; left out of the table.
bool IsPseudoFileSystem(const QString& fsType);

// Types: CD-ROM for /dev/sr* and iso9660/udf; removable for a removable or USB device or a mount
// below /media or /run/media; fixed for any other block device, FUSE on one included; other for
// network and in-memory file systems, FUSE without a block device, image file systems and a second
// view (bind mount) of a volume listed already. A mount point mounted over hides the earlier mount. Roots end
// in "/", ascending.
VolumeTable ClassifyVolumes(const std::vector<MountEntry>& mounts, const BlockDeviceLookup& blockDevice);

// The folders where removable disks are mounted (/media and /run/media, where `isFolder` says they
// are) in the table as removable volumes of their own (one listed as other, an in-memory file
// system holding the mount points, becomes removable): a disk that is out leaves no mount behind,
// as an empty CD drive, and its records, which lie below one of them, still belong to a removable
// drive. Roots stay in ascending order.
VolumeTable WithRemovableMediaFolders(VolumeTable table, const std::function<bool(const QString&)>& isFolder);
