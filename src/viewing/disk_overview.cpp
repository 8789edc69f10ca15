/*
 * Joins the disks of the list's database with the records in memory into overview rows, and saves
 * a disk's note. Reading the overview can also write: labels that no disk has are first added as
 * disks, and only then are the disks read for the result.
 */
#include "viewing/disk_overview.h"

#include "platform/drive_paths.h"
#include "platform/folder_listing.h"

#include <QFileInfo>
#include <QHash>

namespace {

// The folder all of a label's records lie in.
QString CommonFolder(const QString& a, const QString& b)
{
    // Marks the place after the last separator both share, not the last equal letter:
    // D:/Music/Rock/ and D:/Music/Roll/ give D:/Music/. With no common separator the result is
    // empty.
    qsizetype end = 0;
    const qsizetype shorter = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < shorter && a.at(i) == b.at(i); ++i)
        if (a.at(i) == QLatin1Char('/') || a.at(i) == QLatin1Char('\\'))
            end = i + 1;
    return a.left(end);
}

void AddDisksOfUnknownLabels(ListDatabase& db, const RecordTable& records, const QString& since)
{
    QHash<QString, bool> known;
    for (const KnownDisk& disk : ReadKnownDisks(db))
        known.insert(disk.label, true);
    QStringList order;
    QHash<QString, QString> folders;
    QString lastLabel;
    QString lastDirectory;
    for (const CatalogueRecord& record : records) {
        // A cheap test for runs of records sharing the same texts in memory. Equal texts stored
        // apart merely take the longer way, with the same result.
        if (record.DiskLabel.isSharedWith(lastLabel) && record.Directory.isSharedWith(lastDirectory) &&
            !lastLabel.isNull())
            continue;
        lastLabel = record.DiskLabel;
        lastDirectory = record.Directory;
        if (known.contains(record.DiskLabel))
            continue;
        auto folder = folders.find(record.DiskLabel);
        if (folder == folders.end()) {
            // The hash has no order of its own; this list keeps the labels as they first appear.
            order.append(record.DiskLabel);
            folders.insert(record.DiskLabel, record.Directory);
        } else {
            *folder = CommonFolder(*folder, record.Directory);
        }
    }
    if (order.isEmpty())
        return;
    DatabaseTransaction transaction(db);
    // The fourth value fills both `added` and `scanned`. A row that would break a unique key is
    // skipped without an error.
    DatabaseStatement insert(db, "INSERT OR IGNORE INTO disks(disk_key, label, root, uuid, fs_type, fs_label,"
                                 " added, scanned) VALUES(?1, ?2, ?3, '', '', '', ?4, ?4);");
    for (const QString& label : order) {
        const QString root = folders.value(label);
        // The label is part of the key, so two labels whose records share a root still get
        // separate disks.
        insert.bindName(1, DiskKey({}, root) + QStringLiteral("\n") + label)
            .bindName(2, label)
            .bindName(3, root)
            .bind(4, since);
        insert.run();
    }
    transaction.commit();
}

} // namespace

ListPair OpenListPair(const AppState& state)
{
    return {state.openDataFilePath(), state.openList.path};
}

std::vector<DiskOverviewRow> ReadDiskOverview(const AppState& state)
{
    const ListPair pair = OpenListPair(state);
    const std::unique_ptr<ListDatabase> db = OpenListJournal(pair);
    // New disks are dated by the data file's last change, not by the present moment.
    AddDisksOfUnknownLabels(*db, state.records, JournalTime(QFileInfo(pair.dataFilePath).lastModified()));
    const std::vector<KnownDisk> disks = ReadKnownDisks(*db);
    // Totals and disks go by the same index, so neither may be reordered before the rows are
    // built.
    const std::vector<DiskTotals> totals = TotalsOfDisks(disks, state.records);
    // Fetched once, so that every disk is judged by the same state of the drives.
    const VolumeTable volumes = state.volumes();
    std::vector<DiskOverviewRow> rows;
    rows.reserve(disks.size());
    for (size_t i = 0; i < disks.size(); ++i)
        rows.push_back({disks[i], IsDiskPresent(disks[i], volumes), totals[i]});
    return rows;
}

bool SaveDiskNote(const AppState& state, std::int64_t diskId, const QString& note)
{
    const std::unique_ptr<ListDatabase> db = OpenListJournal(OpenListPair(state));
    return SetDiskNote(*db, diskId, note);
}
