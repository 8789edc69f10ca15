#include "building/list_builders.h"

#include "building/list_rebuild.h"
#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"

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
    RebuildList(state, host, files, scan, {},
                {kWritingDataFile, kWritingListFile, QStringLiteral("created")});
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
