#include "building/list_builders.h"

#include "building/list_rebuild.h"
#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "core/list/data_file.h"
#include "platform/failure.h"

#include <QFileInfo>

namespace {

void buildList(AppState& state, Host& host)
{
    state.releaseList();
    state.openList.path = state.programFile(QStringLiteral("list.txt"));
    const Settings& settings = state.settings;

    const ListFilePaths files{state.openList.path, state.dataFile(QStringLiteral("listl.dat")),
                              state.programFile(QStringLiteral("list.html")),
                              state.programFile(QStringLiteral("Playlist.m3u"))};
    // A copy: the batch is a widget that events let through during the scan could change.
    const RebuildScan scan{state.pathBatch.entries(),
                           ScanOptions{settings.fileType,
                                       settings.includeBitRate == 1,
                                       state.diskLabel,
                                       {VolumeCrossing::LocalVolumes, state.volumes}},
                           {}};
    // The list made before at the same place is what this one replaces, for the journal.
    RecordTable replaced;
    if (QFileInfo::exists(files.dataFilePath) && QFileInfo::exists(files.listPath)) {
        try {
            replaced = LoadDataFile(files.dataFilePath).records;
        } catch (const CommandFailure&) {
            // An unreadable old list is replaced all the same; the journal then tells only what came.
        }
    }
    RebuildList(state, host, files, scan, {}, {kWritingDataFile, kWritingListFile, QStringLiteral("created")},
                {QStringLiteral("create"), std::move(replaced)});
}

} // namespace

void MakeSingleList(AppState& state, Host& host)
{
    buildList(state, host);
}

void MakeListByFolder(AppState& state, Host& host)
{
    buildList(state, host);
}
