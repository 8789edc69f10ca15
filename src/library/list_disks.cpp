/*
 * Ties scanned roots, the rows of the disks table and the mounted volumes to one another. A
 * scanned root finds its volume, and a record finds its disk, by the longest root that holds the
 * path. Rows are read here and their notes written, while the scans themselves reach the table
 * through ApplyPendingScans in the journal. The totals answer by position, so they belong to the
 * very vector of disks they were worked out from.
 */
#include "library/list_disks.h"

#include "platform/drive_paths.h"

#include <QFileInfo>
#include <QHash>

ScannedDisk IdentifyScannedRoot(const QString& root, const QString& label, const VolumeTable& volumes)
{
    const Volume* holder = nullptr;
    // Of two roots that both hold the path, the longer is the deeper: with volumes at / and
    // /mnt/a/, a scan of /mnt/a/music/ takes the identity of /mnt/a/. Without a holder the
    // identity stays a default one.
    for (const Volume& volume : volumes)
        if (DirectoryLiesUnder(root, volume.root) && (!holder || volume.root.size() > holder->root.size()))
            holder = &volume;
    return {root, label, holder ? holder->identity : VolumeIdentity()};
}

QString DiskKey(const QString& uuid, const QString& root)
{
    // The prefixes keep the two kinds of key apart in the one unique disk_key column, so a root
    // never collides with a UUID.
    return uuid.isEmpty() ? QStringLiteral("root:") + root : QStringLiteral("uuid:") + uuid;
}

std::vector<KnownDisk> ReadKnownDisks(const ListDatabase& db)
{
    DatabaseStatement select(db, "SELECT id, label, root, uuid, fs_type, fs_label, capacity, free, added,"
                                 " scanned, note FROM disks ORDER BY added, id;");
    std::vector<KnownDisk> disks;
    while (select.step())
        disks.push_back({select.integer(0), select.name(1), select.name(2), select.text(3), select.text(4),
                         select.text(5), select.optionalInteger(6), select.optionalInteger(7), select.text(8),
                         select.text(9), select.text(10)});
    return disks;
}

bool SetDiskNote(ListDatabase& db, std::int64_t id, const QString& note)
{
    DatabaseTransaction transaction(db);
    DatabaseStatement update(db, "UPDATE disks SET note = ?1 WHERE id = ?2;");
    update.bind(1, note).bind(2, id).run();
    // changes() tells of the last write on this connection, so it is read before any other. SQLite
    // counts a matched row even when the note was the same already, so 0 means that the id is
    // missing.
    const bool found = db.value("SELECT changes();") > 0;
    transaction.commit();
    return found;
}

std::vector<DiskTotals> TotalsOfDisks(const std::vector<KnownDisk>& disks, const RecordTable& records)
{
    std::vector<DiskTotals> totals(disks.size());
    QHash<QString, std::vector<size_t>> byLabel;
    for (size_t i = 0; i < disks.size(); ++i)
        byLabel[disks[i].label].push_back(i);
    // The records of one folder share their texts: the disk is looked up once per run of them.
    QString lastLabel;
    QString lastDirectory;
    std::optional<size_t> lastDisk;
    bool first = true;
    for (const CatalogueRecord& record : records) {
        // Compares buffers, not texts: equal texts in separate buffers only cost another lookup.
        // The two last texts hold their buffers, so an address cannot be reused for other text
        // meanwhile.
        if (first || !record.DiskLabel.isSharedWith(lastLabel) ||
            !record.Directory.isSharedWith(lastDirectory)) {
            first = false;
            lastLabel = record.DiskLabel;
            lastDirectory = record.Directory;
            lastDisk.reset();
            const auto candidates = byLabel.constFind(record.DiskLabel);
            if (candidates != byLabel.constEnd()) {
                for (size_t i : *candidates)
                    if (DirectoryLiesUnder(record.Directory, disks[i].root) &&
                        (!lastDisk || disks[i].root.size() > disks[*lastDisk].root.size()))
                        lastDisk = i;
                if (!lastDisk)
                    lastDisk = candidates->front();
            }
        }
        if (lastDisk) {
            ++totals[*lastDisk].files;
            totals[*lastDisk].bytes += record.Size;
        }
    }
    return totals;
}

bool IsDiskPresent(const KnownDisk& disk, const VolumeTable& volumes)
{
    // The UUID decides alone: a root folder that exists while its volume is not mounted, such as
    // an empty mount point, does not make the disk present.
    if (!disk.uuid.isEmpty()) {
        for (const Volume& volume : volumes)
            if (volume.identity.uuid == disk.uuid)
                return true;
        return false;
    }
    return QFileInfo(disk.root).isDir();
}

const KnownDisk* FindDiskByLabel(const std::vector<KnownDisk>& disks, const QString& label)
{
    const KnownDisk* found = nullptr;
    // Scan times compare as text because their fields run from year to second at fixed widths. On
    // a tie the later element wins. The result points into the caller's vector.
    for (const KnownDisk& disk : disks)
        if (disk.label.compare(label, Qt::CaseInsensitive) == 0 && (!found || disk.scanned >= found->scanned))
            found = &disk;
    return found;
}
