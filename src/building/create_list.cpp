#include "building/create_list.h"

#include "building/list_before_scan.h"
#include "building/list_builders.h"
#include "building/list_rebuild.h"
#include "core/command/command_stopped.h"
#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "core/list/list_text.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_table.h"
#include "platform/browsed_folder.h"
#include "platform/folder_listing.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("Create List");

// Lists the folder once, only to prove that it can be read (a drive without a disk fails here).
void proveReadable(const QString& path)
{
    if (path.isEmpty())
        throw CommandFailure(QStringLiteral("An empty path cannot be read."));
    ListEntries(path);
}

} // namespace

void CreateList(AppState& state, Host& host)
{
    const ListBeforeScan before(state);
    state.diskLabel.clear();
    state.releaseList();

    PathBatch& batch = state.pathBatch;
    if (batch.isEmpty()) {
        host.message(kTitle,
                     QStringLiteral("No path selected. Click on Add button to select drive or folder."),
                     Icon::Exclamation);
        return;
    }

    // The default list is held before anything of it is read; refused, the batch stays for another try.
    const std::optional<ListHold> hold =
        HoldList(state, host, kTitle, OwnFilesOf(state, DefaultList(state)), ListUse::Write);
    if (!hold)
        return;
    try {
        for (const QString& path : batch.entries())
            proveReadable(path);
        state.settings = ReadSettingsFile(state.dataFile(QStringLiteral("lists.dat")));
        if (state.settings.headerAndFooter == 1) {
            // The check comes before the build overrides, so a playlist build needs the files too.
            if (!QFileInfo::exists(state.programFile(QStringLiteral("Header.txt")))) {
                host.message(kTitle, kHeaderNotFound, Icon::Stop);
                return;
            }
            if (!QFileInfo::exists(state.programFile(QStringLiteral("Footer.txt")))) {
                host.message(kTitle, kFooterNotFound, Icon::Stop);
                return;
            }
        }

        state.openList = DefaultList(state);
        host.setCaption(kCaptionPrefix + QDir::toNativeSeparators(state.openList.path));
        BusyPointer busy(host);
        ApplyBuildOverrides(state.settings);
        // The table shown stays until the new list replaces it.
        if (state.settings.singleList)
            MakeSingleList(state, host);
        else
            MakeListByFolder(state, host);
        ShowRebuiltList(state, host);
        batch.clear();
    } catch (const CommandStopped&) {
        // The user stopped the scan: nothing was written, and the batch stays for another try.
        before.showAgain(state, host);
    } catch (const std::exception&) {
        // Every failure, from an unreadable drive to a file that cannot be written, gets the one
        // message; the busy pointer is already back to normal here.
        // The rows shown were of the list before, which is no longer open.
        state.table.setSortingEnabled(false);
        state.table.clear();
        host.message(
            kTitle, QStringLiteral("Bad file name error. Please make sure disk is in the drive(s) selected."),
            Icon::Exclamation);
        batch.clear();
    }
}

void AddPath(AppState& state, Host& host)
{
    const QString folder = host.browseForFolder(kBrowseForBatchTitle);
    if (folder.isEmpty())
        return;
    state.pathBatch.add(PathBatchEntry(folder));
}

void AddFolders(AppState& state, const QStringList& folders)
{
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            state.pathBatch.add(PathBatchEntry(BrowsedFolderPath(QDir::toNativeSeparators(folder))));
}

void DeletePath(AppState& state, Host& host)
{
    PathBatch& batch = state.pathBatch;
    if (batch.isEmpty()) {
        host.message(QStringLiteral("Delete Path"), QStringLiteral("Nothing to delete. "), Icon::Exclamation);
        return;
    }
    // A selected index that no longer names an entry removes nothing.
    batch.removeAt(batch.selectedIndex());
}

void ClearPaths(AppState& state, Host& host)
{
    state.pathBatch.clear();
}

QString PathBatchEntry(const QString& folder)
{
    return WithTrailingSeparator(QDir::toNativeSeparators(folder));
}
