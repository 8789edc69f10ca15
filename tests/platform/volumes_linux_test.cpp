/*
 * Feeds a fixed mount table in the format of /proc/self/mountinfo through ParseMountInfo and
 * ClassifyVolumes and compares the drive types that come out. The block devices come from a
 * callback, so the result does not depend on the disks of the machine running the test;
 * FixtureDevice looks them up in a table, FixtureDeviceForAll accepts any /dev source.
 * WithRemovableMediaFolders likewise gets its folder check as a callback. Only the LiveVolumeTable
 * test looks at the real system, and so it checks the shape of the table and not its contents.
 */
#include "platform/volumes_linux.h"
#include "support/qt_printers.h"

#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

void PrintTo(const Volume& volume, std::ostream* out)
{
    // Indexed by the number of the drive type, so the order here has to follow the enumerators of
    // DriveType, and a fifth type needs a name here before it can be printed.
    static const char* names[] = {"Other", "Removable", "Fixed", "CdRom"};
    *out << volume.root.toStdString() << " " << names[int(volume.type)];
}

namespace {

// A desktop with an internal disk, USB sticks, a card reader, optical media and network shares.
const char* const kMountInfo = R"(22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw
23 28 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:2 - sysfs sysfs rw
24 28 0:6 / /dev rw,nosuid,relatime shared:8 - devtmpfs udev rw,size=8012345k
28 1 259:2 /@ / rw,relatime shared:1 - btrfs /dev/nvme0n1p2 rw,ssd,subvol=/@
29 28 259:2 /@home /home rw,relatime shared:30 - btrfs /dev/nvme0n1p2 rw,ssd,subvol=/@home
30 28 259:1 / /boot/efi rw,relatime shared:31 - vfat /dev/nvme0n1p1 rw,fmask=0077
31 28 0:40 / /tmp rw,nosuid,nodev shared:32 - tmpfs tmpfs rw
32 28 8:17 / /media/anna/STICK rw,nosuid,nodev,relatime shared:40 - vfat /dev/sdb1 rw,uid=1000
33 28 179:1 / /run/media/anna/CARD rw,nosuid,nodev,relatime shared:41 - exfat /dev/mmcblk0p1 rw
34 28 8:33 / /mnt/backup rw,relatime shared:42 - ext4 /dev/sdc1 rw
35 28 8:48 / /mnt/floppy rw,relatime shared:43 - vfat /dev/sdd rw
36 28 11:0 / /media/cdrom0 ro,nosuid,nodev,relatime shared:44 - iso9660 /dev/sr0 ro
37 28 7:0 / /mnt/image ro,relatime shared:45 - udf /dev/loop0 ro
38 28 0:50 / /mnt/nas rw,relatime shared:46 - nfs4 nas:/export/music rw,vers=4.2
39 28 0:51 / /mnt/share rw,relatime shared:47 - cifs //server/music rw
40 29 0:52 / /home/anna/remote rw,nosuid,nodev,relatime shared:48 - fuse.sshfs anna@host:/music rw
41 28 8:3 / /mnt/windows rw,relatime shared:49 - fuseblk /dev/sda3 rw,user_id=0
42 28 7:1 / /snap/core/1234 ro,nodev,relatime shared:50 - squashfs /dev/loop1 ro
43 28 259:2 /@home/anna/data /srv/data rw,relatime shared:30 - btrfs /dev/nvme0n1p2 rw,subvol=/@home
44 28 8:65 / /mnt/over rw,relatime shared:51 - ext4 /dev/sde1 rw
45 44 0:60 / /mnt/over rw,relatime shared:52 - tmpfs tmpfs rw
46 28 8:81 / /media/anna/My\040Disk\134x rw,relatime shared:53 - ext4 /dev/sdf1 rw
48 28 8:97 / /media/anna/NTFS rw,nosuid,nodev,relatime shared:54 - fuseblk /dev/sdg1 rw,user_id=0,allow_other
49 28 8:98 / /run/media/anna/EXFAT rw,nosuid,nodev shared:55 - fuseblk.exfat /dev/sdg2 rw,user_id=0
50 28 0:61 / /mnt/usb-ntfs rw,nosuid,nodev shared:56 - fuse /dev/sdh1 rw,user_id=1000
51 28 0:62 / /media/anna/remote rw,nosuid,nodev shared:57 - fuse.sshfs anna@host:/music rw,user_id=1000
52 28 0:63 / /run/user/1000/gvfs rw,nosuid,nodev shared:58 - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000
53 28 0:64 / /mnt/fused rw,nosuid,nodev shared:59 - fuse.rclone /dev/fuse rw,user_id=1000
not a mount line
47 28 8:82 / /broken rw
)";

// Each pair holds the two flags of a BlockDevice, in the order the struct declares them. The
// fixture covers both flags, either one alone and neither: /dev/sdd has only the first, /dev/sdc1
// only the second, and both of these are expected to be Removable.
const QHash<QString, BlockDevice> kBlockDevices = {
    {"/dev/nvme0n1p2", {false, false}}, {"/dev/nvme0n1p1", {false, false}}, {"/dev/sdb1", {true, true}},
    {"/dev/mmcblk0p1", {false, false}}, {"/dev/sdc1", {false, true}},       {"/dev/sdd", {true, false}},
    {"/dev/sr0", {true, false}},        {"/dev/loop0", {false, false}},     {"/dev/sda3", {false, false}},
    {"/dev/loop1", {false, false}},     {"/dev/sde1", {false, false}},      {"/dev/sdf1", {false, false}},
    {"/dev/sdg1", {true, true}},        {"/dev/sdg2", {true, true}},        {"/dev/sdh1", {false, true}},
};

// Stands in for asking the system about a device. No value means that the source is no block
// device, as with "tmpfs", "nas:/export/music" or "/dev/fuse".
std::optional<BlockDevice> FixtureDevice(const MountEntry& mount)
{
    // QHash::value would return a default BlockDevice for an unknown source, which could not be
    // told from a listed disk with no flag set, so absence is checked first.
    if (!kBlockDevices.contains(mount.source))
        return std::nullopt;
    return kBlockDevices.value(mount.source);
}

// Every /dev node a plain fixed disk.
std::optional<BlockDevice> FixtureDeviceForAll(const MountEntry& mount)
{
    if (!mount.source.startsWith("/dev/"))
        return std::nullopt;
    return BlockDevice{};
}

} // namespace

TEST(VolumesLinux, ParsesFieldsAroundTheOptionalOnesAndDecodesEscapes)
{
    // The table is a raw string, so "\040" reaches the parser as four characters, just as the
    // kernel writes it.
    const auto mounts = ParseMountInfo(kMountInfo);
    ASSERT_EQ(mounts.size(), 28u); // the two lines without a type are left out
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(mounts[3], (MountEntry{"259:2", "/@", "/", "btrfs", "/dev/nvme0n1p2"}));
    EXPECT_EQ(mounts[14], (MountEntry{"0:51", "/", "/mnt/share", "cifs", "//server/music"}));
    // The octal escapes are decoded to characters: 040 is a space and 134 a backslash, so
    // "My\040Disk\134x" becomes "My Disk\x".
    EXPECT_EQ(mounts[21].mountPoint, "/media/anna/My Disk\\x");
    EXPECT_TRUE(ParseMountInfo("").empty());
    EXPECT_EQ(ParseMountInfo("1 2 3:4 / /a rw - ext4 /dev/x rw").size(), 1u); // no optional fields
}

// The 28 parsed mounts give 24 volumes: /proc, /sys and /dev are left out, and the two mounts on
// /mnt/over become one entry. There the later tmpfs hides the ext4 disk, hence Other. /home stays
// Fixed beside / although both are on 259:2, because /@ and /@home are separate subtrees, while
// /srv/data shows a folder inside /@home.
TEST(VolumesLinux, ClassifiesEveryKindOfMount)
{
    const VolumeTable expected = {
        {"/", DriveType::Fixed},
        {"/boot/efi/", DriveType::Fixed},
        {"/home/", DriveType::Fixed},
        {"/home/anna/remote/", DriveType::Other},
        {"/media/anna/My Disk\\x/", DriveType::Removable},
        {"/media/anna/NTFS/", DriveType::Removable}, // FUSE on a USB disk
        {"/media/anna/STICK/", DriveType::Removable},
        {"/media/anna/remote/", DriveType::Other}, // FUSE without a device, also below /media
        {"/media/cdrom0/", DriveType::CdRom},
        {"/mnt/backup/", DriveType::Removable},
        {"/mnt/floppy/", DriveType::Removable},
        {"/mnt/fused/", DriveType::Other}, // the FUSE character device is no disk
        {"/mnt/image/", DriveType::CdRom},
        {"/mnt/nas/", DriveType::Other},
        {"/mnt/over/", DriveType::Other},
        {"/mnt/share/", DriveType::Other},
        {"/mnt/usb-ntfs/", DriveType::Removable}, // plain fuse, a user's mount of a USB disk
        {"/mnt/windows/", DriveType::Fixed},      // fuseblk on the internal disk
        {"/run/media/anna/CARD/", DriveType::Removable},
        {"/run/media/anna/EXFAT/", DriveType::Removable},
        {"/run/user/1000/gvfs/", DriveType::Other},
        {"/snap/core/1234/", DriveType::Other},
        {"/srv/data/", DriveType::Other}, // a second view of /home
        {"/tmp/", DriveType::Other},
    };
    // Some results do not follow from the device flags. "My Disk\x" has neither flag set, like
    // /dev/sde1, but is Removable for lying below /media, and /mnt/image is CdRom for its udf file
    // system although it comes from a loop device.
    EXPECT_EQ(ClassifyVolumes(ParseMountInfo(kMountInfo), FixtureDevice), expected);
}

TEST(VolumesLinux, WholeFileSystemMountedTwiceCountsOnce)
{
    // All three lines name device 8:1. The first mount shows its root and keeps the type Fixed;
    // the second shows the same root again and the third a folder inside it, so both become Other.
    const char* text = "1 0 8:1 / /data rw - ext4 /dev/sda1 rw\n"
                       "2 0 8:1 / /also rw - ext4 /dev/sda1 rw\n"
                       "3 0 8:1 /music /music rw - ext4 /dev/sda1 rw\n";
    const VolumeTable expected = {
        {"/also/", DriveType::Other}, {"/data/", DriveType::Fixed}, {"/music/", DriveType::Other}};
    EXPECT_EQ(ClassifyVolumes(ParseMountInfo(text), FixtureDeviceForAll), expected);
}

TEST(VolumesLinux, LiveTableHoldsFoldersInAscendingOrder)
{
    // Reads the mounts of the running system, so the checks below hold for any Linux machine: a
    // root entry first, folders that exist, and a trailing slash on each.
    const VolumeTable table = LiveVolumeTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().root, "/");
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_TRUE(table[i].root.endsWith('/')) << table[i].root.toStdString();
        EXPECT_TRUE(QFileInfo(table[i].root).isDir()) << table[i].root.toStdString();
        if (i > 0) {
            // Strictly less, so a folder listed twice fails as well as one out of order.
            EXPECT_LT(table[i - 1].root, table[i].root);
        }
    }
}

// A disk that is out leaves no mount behind: the folders where disks are mounted are removable
// volumes themselves, so that the records of a disk that is out still lie on a removable drive.
TEST(VolumesLinux, TheFoldersWhereDisksAreMountedAreRemovable)
{
    const VolumeTable mounted = {
        {"/", DriveType::Fixed}, {"/media/anna/STICK/", DriveType::Removable}, {"/run/", DriveType::Other}};
    // With both folders present, /media/ and /run/media/ are inserted at their sorted places, not
    // appended, which keeps the ascending order that the live table is also held to.
    EXPECT_EQ(WithRemovableMediaFolders(mounted, [](const QString&) { return true; }),
              (VolumeTable{{"/", DriveType::Fixed},
                           {"/media/", DriveType::Removable},
                           {"/media/anna/STICK/", DriveType::Removable},
                           {"/run/", DriveType::Other},
                           {"/run/media/", DriveType::Removable}}));
    // Only where the folders are; one listed as a mount of its own keeps its place, and becomes
    // removable when it was an in-memory file system.
    EXPECT_EQ(WithRemovableMediaFolders({{"/", DriveType::Fixed}}, [](const QString&) { return false; }),
              (VolumeTable{{"/", DriveType::Fixed}}));
    // The callback is asked for "/media" without the trailing slash that the table's entries
    // carry. The existing /media/ entry changes from Other to Removable and is not added a second
    // time.
    EXPECT_EQ(WithRemovableMediaFolders({{"/", DriveType::Fixed}, {"/media/", DriveType::Other}},
                                        [](const QString& folder) { return folder == "/media"; }),
              (VolumeTable{{"/", DriveType::Fixed}, {"/media/", DriveType::Removable}}));
}
