/*
 * Asks the system for the identity and the sizes of one mounted volume in two independent steps,
 * so that either may fail and leave only its own fields empty. On Windows both steps go by the
 * root, and the device is ignored. Elsewhere the tags come from libblkid by device node, while the
 * sizes come from statvfs by mount root.
 */
#include "platform/volume_identity.h"

#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <blkid/blkid.h>
#include <sys/statvfs.h>
#endif

#ifdef _WIN32

VolumeIdentity ReadVolumeIdentity(const QString&, const QString& root)
{
    VolumeIdentity identity;
    const std::wstring path = root.toStdWString();
    wchar_t label[MAX_PATH + 1] = {};
    wchar_t fsName[MAX_PATH + 1] = {};
    DWORD serial = 0;
    if (GetVolumeInformationW(path.c_str(), label, MAX_PATH + 1, &serial, nullptr, nullptr, fsName,
                              MAX_PATH + 1)) {
        // The 32-bit serial is written as two zero-padded halves: 0x01AB00CD becomes "01AB-00CD".
        identity.uuid = QStringLiteral("%1-%2")
                            .arg(serial >> 16, 4, 16, QLatin1Char('0'))
                            .arg(serial & 0xFFFF, 4, 16, QLatin1Char('0'))
                            .toUpper();
        identity.fsLabel = QString::fromWCharArray(label);
        identity.fsType = QString::fromWCharArray(fsName);
    }
    ULARGE_INTEGER available, total, free;
    if (GetDiskFreeSpaceExW(path.c_str(), &available, &total, &free)) {
        identity.capacity = std::int64_t(total.QuadPart);
        // The bytes available to the calling user, which a quota can make fewer than the volume's
        // free bytes.
        identity.free = std::int64_t(available.QuadPart);
    }
    return identity;
}

#else

namespace {

// A tag of the device: probed straight from the device when it can be read, else from the
// system's blkid cache (an ordinary user may not read a disk's blocks).
QString BlkidTag(blkid_probe probe, blkid_cache cache, const char* tag, const QByteArray& device)
{
    // The probe owns this text, so it is copied into a QString before the caller frees the probe.
    const char* value = nullptr;
    if (probe && blkid_probe_lookup_value(probe, tag, &value, nullptr) == 0 && value)
        return QString::fromUtf8(value);
    if (!cache)
        return {};
    // Unlike the probe's value, this string is allocated for the caller, hence the free below;
    // freeing null does nothing.
    char* cached = blkid_get_tag_value(cache, tag, device.constData());
    const QString text = cached ? QString::fromUtf8(cached) : QString();
    free(cached);
    return text;
}

} // namespace

VolumeIdentity ReadVolumeIdentity(const QString& device, const QString& root)
{
    VolumeIdentity identity;
    // A source such as "tmpfs" or "server:/export" has no node to probe: its tags stay empty, but
    // its sizes are still read.
    if (device.startsWith(u"/dev/")) {
        const QByteArray node = QFile::encodeName(device);
        blkid_probe probe = blkid_new_probe_from_filename(node.constData());
        if (probe) {
            blkid_probe_enable_superblocks(probe, 1);
            blkid_probe_set_superblocks_flags(probe,
                                              BLKID_SUBLKS_UUID | BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE);
            // Any result but 0 (nothing found, an ambiguous result or an error) drops the probe,
            // which is what sends the lookups to the cache.
            if (blkid_do_safeprobe(probe) != 0) {
                blkid_free_probe(probe);
                probe = nullptr;
            }
        }
        blkid_cache cache = nullptr;
        // The cache is opened only without a probe, so a tag missing from a successful probe stays
        // empty.
        if (!probe && blkid_get_cache(&cache, nullptr) != 0)
            cache = nullptr;
        identity.uuid = BlkidTag(probe, cache, "UUID", node);
        identity.fsLabel = BlkidTag(probe, cache, "LABEL", node);
        identity.fsType = BlkidTag(probe, cache, "TYPE", node);
        if (probe)
            blkid_free_probe(probe);
        if (cache)
            blkid_put_cache(cache);
    }
    struct statvfs fs;
    if (statvfs(QFile::encodeName(root).constData(), &fs) == 0) {
        // statvfs counts blocks in units of f_frsize: 1000 blocks of 4096 bytes are 4096000 bytes.
        // f_bavail leaves out the blocks reserved for privileged users.
        identity.capacity = std::int64_t(fs.f_blocks) * std::int64_t(fs.f_frsize);
        identity.free = std::int64_t(fs.f_bavail) * std::int64_t(fs.f_frsize);
    }
    return identity;
}

#endif
