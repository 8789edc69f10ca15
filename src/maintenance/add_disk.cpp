#include "maintenance/add_disk.h"

#include "building/list_before_scan.h"
#include "building/rebuild_open_list.h"
#include "core/command/command_stopped.h"
#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "platform/drive_paths.h"
#include "platform/folder_listing.h"

#include <QDir>

#include <exception>

namespace {

const QString kTitle = QStringLiteral("Add Disk To List");

// The last CD-ROM drive's root, or the empty text.
QString DefaultDrive(const VolumeTable& volumes)
{
    QString drive;
    for (const Volume& volume : volumes)
        if (volume.type == DriveType::CdRom)
            drive = volume.root;
    return drive;
}

} // namespace

void AddDisk(AppState& state, Host& host)
{
    PathBatch& batch = host.pathBatch();
    const ListBeforeScan before(state);
    try {
        if (!ReadyToRebuild(state, host, kTitle, true))
            return;
    } catch (const std::exception& failure) {
        ShowListNotWritten(state, host, kTitle, failure);
        return;
    }

    const QString answer =
        host.input(kTitle, QStringLiteral("Which drive is the disk in? Default is your CD ROM."),
                   DefaultDrive(state.volumes()));
    if (answer.isEmpty())
        return;
    try {
        // A drive without a readable disk fails here, before anything is changed.
        const QString drive =
            TypedDrive(QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(answer))));
        ListEntries(drive);
        batch.add(WithTrailingSeparator(drive));

        const QString label = host.input(
            kTitle, QStringLiteral("Please enter a label for the disk.(For example: My_MP3_Album_[1], etc.)"),
            kDiskLabelExample);
        if (label.isEmpty()) {
            host.message(kTitle, QStringLiteral("You must enter a label"), Icon::Stop);
            return;
        }
        state.diskLabel = label;

        state.releaseList();
        BusyPointer busy(host);
        RecordTable previous = LoadOpenRecords(state);
        // Volumes mounted below the drive are part of the disk, as Create List has them.
        RebuildScan scan{{batch.at(0)},
                         {state.settings.fileType,
                          state.settings.includeBitRate == 1,
                          label,
                          {VolumeCrossing::LocalVolumes, state.volumes}},
                         {}};
        RebuildOpenList(state, host, scan, std::move(previous), {QStringLiteral("add-disk"), {}},
                        kWritingListToFile);
    } catch (const CommandStopped&) {
        batch.clear();
        before.showAgain(state, host);
    } catch (const std::exception&) {
        ReloadOpenList(state);
        host.message(kTitle, QStringLiteral("Bad file name. Please make sure disk is in the drive."),
                     Icon::Stop);
        batch.clear();
    }
}
