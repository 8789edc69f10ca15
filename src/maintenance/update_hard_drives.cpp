#include "maintenance/update_hard_drives.h"

#include "building/list_before_scan.h"
#include "building/rebuild_open_list.h"
#include "core/command/command_stopped.h"
#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "library/list_journal.h"
#include "platform/drive_paths.h"
#include "platform/failure.h"
#include "platform/folder_listing.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>

namespace {

// The known disks with a UUID, for telling a drive that is out from an empty mount point; a
// database that is refused is told by the rebuild itself, here it only knows no disks.
std::vector<KnownDisk> DisksWithIdentity(const AppState& state)
{
    std::vector<KnownDisk> disks;
    try {
        if (const auto db = OpenExistingListJournal({state.openDataFilePath(), state.openList.path}))
            disks = ReadKnownDisks(*db);
    } catch (const CommandFailure&) {
    }
    std::erase_if(disks, [](const KnownDisk& disk) { return disk.uuid.isEmpty(); });
    return disks;
}

// Of the records about to be dropped, those of drives that are not present now (no volume holds
// them, or the disk recorded at their place has a UUID that no mounted volume has) are kept when
// the user says so; No drops them as before.
void KeepAbsentIfAsked(const AppState& state, Host& host, const QString& title, const VolumeTable& volumes,
                       RecordTable& kept, RecordTable& dropped)
{
    const std::vector<KnownDisk> disks = DisksWithIdentity(state);
    QStringList roots;
    QString lastDirectory;
    bool lastAbsent = false;
    RecordTable absent = TakeRecords(dropped, [&](const CatalogueRecord& record) {
        if (!lastDirectory.isNull() && record.Directory.isSharedWith(lastDirectory))
            return lastAbsent;
        lastDirectory = record.Directory;
        const qsizetype volume = InnermostRootHolding(
            record.Directory, volumes, [](const Volume& v) -> const QString& { return v.root; });
        const Volume* holder = volume < 0 ? nullptr : &volumes[size_t(volume)];
        const qsizetype disk = InnermostRootHolding(
            record.Directory, disks, [](const KnownDisk& d) -> const QString& { return d.root; });
        const KnownDisk* recorded = disk < 0 ? nullptr : &disks[size_t(disk)];
        const bool mounted =
            recorded && std::any_of(volumes.begin(), volumes.end(), [&](const Volume& volume) {
                return volume.identity.uuid == recorded->uuid;
            });
        lastAbsent = !holder || (recorded && !mounted);
        if (lastAbsent) {
            QString root = recorded ? recorded->root : record.Directory;
            if (!recorded) {
                // Where the drive's root is not known, the " Drive" label an update gave it tells it.
                const QString suffix = QStringLiteral(" Drive");
                if (record.DiskLabel.endsWith(suffix))
                    root = WithTrailingSeparator(record.DiskLabel.chopped(suffix.size()));
            }
            if (!roots.contains(root))
                roots.append(root);
        }
        return lastAbsent;
    });
    if (absent.empty())
        return;
    const QString question =
        QStringLiteral("The list holds %1 files of drives that are not present now (%2). Keep them?")
            .arg(absent.size())
            .arg(roots.join(QStringLiteral(", ")));
    if (host.message(title, question, Icon::Question, Buttons::YesNo) == Answer::Yes)
        std::move(absent.begin(), absent.end(), std::back_inserter(kept));
    else
        std::move(absent.begin(), absent.end(), std::back_inserter(dropped));
}

} // namespace

void UpdateHardDrives(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Update File List");
    const ListBeforeScan before(state);
    // Held until the old list is shown again after a failure, too.
    std::optional<ListHold> hold;
    try {
        hold = ReadyToRebuild(state, host, title, false, TableWhileRebuilding::Kept);
        if (!hold)
            return;
        PathBatch& batch = state.pathBatch;

        // The path batch shows the fixed drives while they are scanned.
        const VolumeTable volumes = state.volumes();
        RebuildScan scan;
        for (const Volume& volume : volumes) {
            if (volume.type == DriveType::Fixed) {
                batch.add(volume.root);
                scan.roots.append(volume.root);
                scan.rootLabels.append(DriveLabel(volume.root));
            }
        }
        // Each fixed volume is a root of its own: a scan never crosses into another volume.
        scan.options = {state.settings.fileType,
                        state.settings.includeBitRate == 1,
                        {},
                        {VolumeCrossing::StayOnVolume, state.volumes}};

        BusyPointer busy(host);
        state.releaseList();
        RecordTable kept = LoadOpenRecords(state);
        // A record is kept when the innermost volume that holds it is a removable disk or a CD: a
        // fixed drive mounted inside one is scanned again like any other. The records of one folder
        // share their directory text, so it is looked up once per run of them.
        QString lastDirectory;
        bool lastDropped = false;
        RecordTable dropped = TakeRecords(kept, [&](const CatalogueRecord& record) {
            if (!lastDirectory.isNull() && record.Directory.isSharedWith(lastDirectory))
                return lastDropped;
            const qsizetype innermost =
                InnermostRootHolding(record.Directory, volumes,
                                     [](const Volume& volume) -> const QString& { return volume.root; });
            const Volume* holder = innermost < 0 ? nullptr : &volumes[size_t(innermost)];
            lastDirectory = record.Directory;
            lastDropped =
                !holder || (holder->type != DriveType::Removable && holder->type != DriveType::CdRom);
            return lastDropped;
        });
        KeepAbsentIfAsked(state, host, title, volumes, kept, dropped);
        RebuildOpenList(state, host, scan, std::move(kept), {QStringLiteral("update"), std::move(dropped)},
                        kWritingDataFile, kWritingListFile);
    } catch (const CommandStopped&) {
        state.pathBatch.clear();
        before.showAgain(state, host);
    } catch (const std::exception& failure) {
        state.pathBatch.clear();
        ShowListNotWritten(state, host, title, failure);
    }
}
