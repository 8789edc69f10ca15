#pragma once

#include <QString>

#include <vector>

enum class DriveType { Other, Removable, Fixed, CdRom };

// A mounted volume: its root ends in the native separator ("C:\", "/", "/media/usb/").
struct Volume {
    QString root;
    DriveType type = DriveType::Other;

    friend bool operator==(const Volume&, const Volume&) = default;
};

// Roots in ascending path order (drive letters A to Z on Windows).
using VolumeTable = std::vector<Volume>;

// The volumes of this machine as the operating system reports them now.
VolumeTable LiveVolumeTable();
