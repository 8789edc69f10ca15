#include "maintenance/update_hard_drives.h"

#include "building/list_before_scan.h"
#include "building/rebuild_open_list.h"
#include "core/command/command_stopped.h"
#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "platform/drive_paths.h"

#include <exception>
#include <optional>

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
        std::erase_if(kept, [&](const CatalogueRecord& record) {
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
        RebuildOpenList(state, host, scan, std::move(kept), kWritingDataFile, kWritingListFile);
    } catch (const CommandStopped&) {
        state.pathBatch.clear();
        before.showAgain(state, host);
    } catch (const std::exception& failure) {
        state.pathBatch.clear();
        ShowListNotWritten(state, host, title, failure);
    }
}
