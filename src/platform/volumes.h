#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

enum class DriveType { Other, Removable, Fixed, CdRom };

// Who a volume is, as far as the system tells: what lets a disk be known again at another mount
// point or under another label. Unknown fields stay empty.
struct VolumeIdentity {
    QString uuid;                         // the file system's UUID (Windows: the volume serial number)
    QString fsLabel;                      // the file system's own label
    QString fsType;                       // "ext4", "vfat", "NTFS"
    std::optional<std::int64_t> capacity; // bytes
    std::optional<std::int64_t> free;     // bytes free now

    friend bool operator==(const VolumeIdentity&, const VolumeIdentity&) = default;
};

// A mounted volume: its root ends in the native separator ("C:\", "/", "/media/usb/").
struct Volume {
    QString root;
    DriveType type = DriveType::Other;
    VolumeIdentity identity;

    friend bool operator==(const Volume&, const Volume&) = default;
};

// Roots in ascending path order (drive letters A to Z on Windows).
using VolumeTable = std::vector<Volume>;

// The volumes of this machine as the operating system reports them now.
VolumeTable LiveVolumeTable();
