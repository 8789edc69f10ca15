#include "maintenance/update_hard_drives.h"

#include "core/catalogue_table.h"
#include "core/failure.h"
#include "core/host.h"
#include "core/list_before_scan.h"
#include "core/path_batch.h"
#include "core/user_texts.h"
#include "maintenance/rebuild_open_list.h"
#include "platform/drive_paths.h"

#include <algorithm>
#include <exception>

void UpdateHardDrives(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Update File List");
    const ListBeforeScan before(state);
    try {
        if (!ReadyToRebuild(state, host, title, false))
            return;
        CatalogueTable& table = host.table();
        table.clear();
        table.setSortingEnabled(false);
        PathBatch& batch = host.pathBatch();
        batch.clear();

        // The path batch shows the fixed drives while they are scanned.
        QStringList removableRoots;
        RebuildScan scan;
        for (const Volume& volume : state.volumes()) {
            if (volume.type == DriveType::Removable || volume.type == DriveType::CdRom)
                removableRoots.append(volume.root);
            else if (volume.type == DriveType::Fixed) {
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
        std::erase_if(kept, [&](const CatalogueRecord& record) {
            return std::none_of(removableRoots.cbegin(), removableRoots.cend(), [&](const QString& root) {
                return DirectoryLiesUnder(record.Directory, root);
            });
        });
        RebuildOpenList(state, host, scan, std::move(kept), kWritingDataFile, kWritingListFile);
    } catch (const CommandStopped&) {
        host.pathBatch().clear();
        before.showAgain(state, host);
    } catch (const std::exception& failure) {
        host.pathBatch().clear();
        ShowListNotWritten(state, host, title, failure);
    }
}
