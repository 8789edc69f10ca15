#pragma once

#include "core/list/catalogue_record.h"
#include "library/list_database.h"
#include "platform/volumes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A root a command scanned, with the label its records got and who its volume is.
struct ScannedDisk {
    QString root; // ends in the separator
    QString label;
    VolumeIdentity identity;
};

// The root as the volume that holds it (the innermost) tells who it is.
ScannedDisk IdentifyScannedRoot(const QString& root, const QString& label, const VolumeTable& volumes);

// A disk is known by its UUID where it has one, else by its root.
QString DiskKey(const QString& uuid, const QString& root);

// One row of the list's disks, as its last scan left it and with the user's note.
struct KnownDisk {
    std::int64_t id = 0;
    QString label;
    QString root;
    QString uuid;
    QString fsType;
    QString fsLabel;
    std::optional<std::int64_t> capacity;
    std::optional<std::int64_t> free;
    QString added;   // local time, YYYY-MM-DDTHH:MM:SS
    QString scanned; // the same
    QString note;
};

// In the order the disks were first added.
std::vector<KnownDisk> ReadKnownDisks(const ListDatabase& db);

// False when no disk has the id.
bool SetDiskNote(ListDatabase& db, std::int64_t id, const QString& note);

struct DiskTotals {
    std::int64_t files = 0;
    std::int64_t bytes = 0;
};

// Files and bytes of each disk as the records have them now, so that they always agree with the
// list: a record belongs to the disk of its label whose root holds its directory (the innermost),
// else to the first disk of its label; a record of no known disk's label counts for none.
std::vector<DiskTotals> TotalsOfDisks(const std::vector<KnownDisk>& disks, const RecordTable& records);

// Present: a mounted volume has its UUID; without one, its root is a folder now.
bool IsDiskPresent(const KnownDisk& disk, const VolumeTable& volumes);

// The disk of a label (letter case ignored), the last scanned where several have it.
const KnownDisk* FindDiskByLabel(const std::vector<KnownDisk>& disks, const QString& label);
