/*
 * Builds the drive table by asking Windows for the type of each root from A to Z and skipping
 * letters that have no drive.
 */
#ifdef _WIN32

#include "platform/volume_identity.h"
#include "platform/volumes.h"

#include <windows.h>

VolumeTable LiveVolumeTable()
{
    VolumeTable table;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        const wchar_t root[] = {letter, L':', L'\\', 0};
        DriveType type = DriveType::Other;
        switch (GetDriveTypeW(root)) {
        case DRIVE_NO_ROOT_DIR:
            continue; // no such drive
        case DRIVE_FIXED:
            type = DriveType::Fixed;
            break;
        case DRIVE_REMOVABLE:
            type = DriveType::Removable;
            break;
        case DRIVE_CDROM:
            type = DriveType::CdRom;
            break;
        default: // network drives, RAM disks, drives of unknown type
            break;
        }
        const QString rootText = QString::fromWCharArray(root);
        // A drive of type Other is still listed, but with an empty identity: ReadVolumeIdentity is
        // not called for it.
        table.push_back(
            {rootText, type, type == DriveType::Other ? VolumeIdentity() : ReadVolumeIdentity({}, rootText)});
    }
    return table;
}

#endif
