#include "maintenance/update_hard_drives.h"

#include "building/list_before_scan.h"
#include "building/rebuild_open_list.h"
#include "core/command/command_stopped.h"
#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "platform/drive_paths.h"

#include <exception>

void UpdateHardDrives(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Update File List");
    const ListBeforeScan before(state);
    try {
        if (!ReadyToRebuild(state, host, title, false))
            return;
        PathBatch& batch = host.pathBatch();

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
            const Volume* holder = nullptr;
            for (const Volume& volume : volumes) {
                if (DirectoryLiesUnder(record.Directory, volume.root) &&
                    (!holder || volume.root.size() > holder->root.size()))
                    holder = &volume;
            }
            lastDirectory = record.Directory;
            lastDropped =
                !holder || (holder->type != DriveType::Removable && holder->type != DriveType::CdRom);
            return lastDropped;
        });
        RebuildOpenList(state, host, scan, std::move(kept), {QStringLiteral("update"), std::move(dropped)},
                        kWritingDataFile, kWritingListFile);
    } catch (const CommandStopped&) {
        host.pathBatch().clear();
        before.showAgain(state, host);
    } catch (const std::exception& failure) {
        host.pathBatch().clear();
        ShowListNotWritten(state, host, title, failure);
    }
}
