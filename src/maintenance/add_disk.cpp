#include "maintenance/add_disk.h"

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

#include <QDir>

#include <exception>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("Add Disk To List");

// The last CD-ROM drive's root, or the empty text.
QString DefaultDrive(const VolumeTable& volumes)
{
    QString drive;
    // The loop runs on after a match, so with CD-ROM drives at D: and E: the second is offered.
    for (const Volume& volume : volumes)
        if (volume.type == DriveType::CdRom)
            drive = volume.root;
    return drive;
}

// The disks the list knows; a database that is refused is told by the rebuild, here none are known.
std::vector<KnownDisk> KnownDisksOf(const AppState& state)
{
    try {
        if (const auto db = OpenExistingListJournal({state.openDataFilePath(), state.openList.path}))
            return ReadKnownDisks(*db);
    } catch (const CommandFailure&) {
    }
    return {};
}

const KnownDisk* DiskWithUuid(const std::vector<KnownDisk>& disks, const QString& uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    const KnownDisk* found = nullptr;
    for (const KnownDisk& disk : disks)
        if (disk.uuid == uuid)
            found = &disk;
    return found;
}

} // namespace

void AddDisk(AppState& state, Host& host)
{
    PathBatch& batch = state.pathBatch;
    const ListBeforeScan before(state);
    try {
        // The list is not kept from other programs while the user answers.
        if (!ReadyToRebuild(state, host, kTitle, true, TableWhileRebuilding::Kept))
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
    // Held until the old list is shown again after a failure, too.
    std::optional<ListHold> hold;
    try {
        // A drive without a readable disk fails here, before anything is changed.
        const QString drive = TypedDrive(AbsoluteFromCurrentFolder(answer));
        ListEntries(drive);
        batch.add(WithTrailingSeparator(drive));

        // A disk the list knows by its UUID gets the label it has there as the proposal.
        const std::vector<KnownDisk> disks = KnownDisksOf(state);
        const QString uuid = IdentifyScannedRoot(batch.at(0), {}, state.volumes()).identity.uuid;
        const KnownDisk* known = DiskWithUuid(disks, uuid);
        const QString label = host.input(
            kTitle, QStringLiteral("Please enter a label for the disk.(For example: My_MP3_Album_[1], etc.)"),
            known ? known->label : kDiskLabelExample);
        if (label.isEmpty()) {
            host.message(kTitle, QStringLiteral("You must enter a label"), Icon::Stop);
            return;
        }
        state.diskLabel = label;
        if (!known)
            known = FindDiskByLabel(disks, label);
        const bool replace =
            known && host.message(kTitle,
                                  QStringLiteral("This disk is in the list already as \"%1\". Replace its "
                                                 "records with this scan?")
                                      .arg(known->label),
                                  Icon::Question, Buttons::YesNo) == Answer::Yes;
        const QString replacedLabel = known ? known->label : QString();

        hold = HoldOpenList(state, host, kTitle, ListUse::Write);
        if (!hold) {
            batch.clear();
            return;
        }
        state.releaseList();
        BusyPointer busy(host);
        RecordTable previous = LoadOpenRecords(state);
        // Yes: the disk's old records leave in the same commit as its new ones come.
        RecordTable replaced;
        if (replace)
            replaced = TakeRecords(previous, [&](const CatalogueRecord& record) {
                return record.DiskLabel.compare(replacedLabel, Qt::CaseInsensitive) == 0;
            });
        // Volumes mounted below the drive are part of the disk, as Create List has them.
        RebuildScan scan{{batch.at(0)},
                         {state.settings.fileType,
                          state.settings.includeBitRate == 1,
                          label,
                          {VolumeCrossing::LocalVolumes, state.volumes}},
                         {}};
        RebuildOpenList(state, host, scan, std::move(previous),
                        {QStringLiteral("add-disk"), std::move(replaced)}, kWritingListToFile);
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
