/*
 * Turns the text of mountinfo into a sorted table of volumes without touching the system itself:
 * block devices and folders are asked about through the callbacks passed in. ParseMountInfo yields
 * the entries in the order of the text, and ClassifyVolumes relies on that order, both to find the
 * mount that hides others and to tell a first view from a second. WithRemovableMediaFolders then
 * works on the finished table, where it adds or retypes the two media areas.
 */
#include "platform/volumes_linux.h"

#include "platform/folder_listing.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>

namespace {

// Bytes are gathered first and decoded as UTF-8 at the end, because one character may be spread
// over several escapes.
QString Unescape(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // Three octal digits must follow: "\040" gives 0, 4 and 0, thus 4 << 3 = 32, a blank. A
        // backslash without them is kept as it stands.
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArrayView digits = field.sliced(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '7'; })) {
                bytes.append(char(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) | (digits[2] - '0')));
                i += 3;
                continue;
            }
        }
        bytes.append(c);
    }
    return QString::fromUtf8(bytes);
}

// The added slash keeps "/media2" from counting as a folder below "/media".
bool IsUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + u'/');
}

// The root needs its own case, since IsUnder would look for paths starting with "//".
bool IsWithin(const QString& root, const QString& ancestor)
{
    return ancestor == u"/" || IsUnder(root, ancestor);
}

// The file system's type is tested before the device, so an ISO image is a CD-ROM even without a
// block device, and a squashfs image on a loop device is not taken for a fixed disk.
DriveType TypeOf(const MountEntry& mount, const std::optional<BlockDevice>& device)
{
    static const QSet<QString> cdRom = {"iso9660", "udf"};
    static const QSet<QString> other = {"nfs",      "nfs4",     "cifs",  "smb3",      "smbfs",   "ncpfs",
                                        "afs",      "9p",       "ceph",  "glusterfs", "lustre",  "davfs",
                                        "coda",     "virtiofs", "tmpfs", "ramfs",     "overlay", "aufs",
                                        "squashfs", "erofs",    "cramfs"};
    if (cdRom.contains(mount.fsType) || mount.source.startsWith(u"/dev/sr"))
        return DriveType::CdRom;
    if (other.contains(mount.fsType))
        return DriveType::Other;
    // FUSE serves disks too (NTFS and exFAT through fuseblk, or plain fuse for a user's mount): like
    // any file system it is a disk when it sits on a local block device, and other (a network or
    // virtual file system) when it does not.
    if (!device)
        return DriveType::Other;
    // The mount point alone is enough here, for a disk that reports neither flag.
    if (device->removable || device->usb || IsUnder(mount.mountPoint, "/media") ||
        IsUnder(mount.mountPoint, "/run/media"))
        return DriveType::Removable;
    return DriveType::Fixed;
}

} // namespace

std::vector<MountEntry> ParseMountInfo(const QByteArray& text)
{
    std::vector<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        // Blanks inside a path are escaped, so each blank really separates two fields.
        const QList<QByteArray> fields = line.split(' ');
        // id, parent, major:minor, root, mount point, options, optional fields..., "-", type, source, ...
        const qsizetype separator = fields.indexOf("-", 6);
        // The search for "-" starts behind the six fixed fields, as the number of optional ones
        // varies. A line without a type and source after it is skipped, and so is the empty piece
        // after the last newline.
        if (fields.size() < 6 || separator < 0 || separator + 2 >= fields.size())
            continue;
        mounts.push_back({QString::fromLatin1(fields[2]), Unescape(fields[3]), Unescape(fields[4]),
                          Unescape(fields[separator + 1]), Unescape(fields[separator + 2])});
    }
    return mounts;
}

// Names such as tmpfs and overlay are not in this set: they stay in the table, typed as other.
bool IsPseudoFileSystem(const QString& fsType)
{
    static const QSet<QString> pseudo = {
        "proc",        "sysfs",    "devtmpfs",   "devpts", "cgroup",    "cgroup2",  "securityfs", "debugfs",
        "tracefs",     "pstore",   "bpf",        "mqueue", "hugetlbfs", "configfs", "fusectl",    "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",   "selinuxfs", "nfsd",     "rootfs"};
    return pseudo.contains(fsType);
}

VolumeTable ClassifyVolumes(const std::vector<MountEntry>& mounts, const BlockDeviceLookup& blockDevice)
{
    // A mount point mounted over again shows only its last mount.
    QHash<QString, qsizetype> last;
    // Inserting an existing key replaces its value, which leaves the highest index for each mount
    // point.
    for (qsizetype i = 0; i < qsizetype(mounts.size()); ++i)
        last.insert(mounts[i].mountPoint, i);

    struct Seen {
        QString majorMinor;
        QString root;
    };
    std::vector<Seen> volumes; // the file systems already listed, to spot a second view of one
    VolumeTable table;
    for (qsizetype i = 0; i < qsizetype(mounts.size()); ++i) {
        const MountEntry& mount = mounts[i];
        // Hiding is judged over all mounts, pseudo ones included: a disk mounted over an autofs
        // point is listed, while a disk covered by a pseudo file system is not.
        if (last.value(mount.mountPoint) != i || IsPseudoFileSystem(mount.fsType) ||
            !mount.mountPoint.startsWith(u'/'))
            continue;
        DriveType type = TypeOf(mount, blockDevice(mount));
        if (type != DriveType::Other) {
            // With 8:1 "/" listed, a later mount of 8:1 "/docs" is a second view. Subvolumes "/@"
            // and "/@home" of one device are not within each other, so both remain drives.
            const bool secondView = std::any_of(volumes.begin(), volumes.end(), [&](const Seen& seen) {
                return seen.majorMinor == mount.majorMinor && IsWithin(mount.root, seen.root);
            });
            if (secondView)
                type = DriveType::Other; // its files are catalogued through the first view
            else
                volumes.push_back({mount.majorMinor, mount.root});
        }
        // A second view still gets its row. The identity is left empty here.
        table.push_back({WithTrailingSeparator(mount.mountPoint), type});
    }
    std::sort(table.begin(), table.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return table;
}

VolumeTable WithRemovableMediaFolders(VolumeTable table, const std::function<bool(const QString&)>& isFolder)
{
    for (const char* area : {"/media", "/run/media"}) {
        const QString root = QString::fromLatin1(area) + u'/';
        const auto listed = std::find_if(table.begin(), table.end(),
                                         [&](const Volume& volume) { return volume.root == root; });
        // An area that is no mount of its own is added only if its folder exists. One already
        // listed as fixed, CD-ROM or removable keeps its type.
        if (listed == table.end()) {
            if (isFolder(QString::fromLatin1(area)))
                table.push_back({root, DriveType::Removable});
        } else if (listed->type == DriveType::Other) {
            listed->type = DriveType::Removable; // an in-memory file system that only holds mount points
        }
    }
    // Added areas were appended at the end, so the ascending order has to be restored.
    std::sort(table.begin(), table.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return table;
}
