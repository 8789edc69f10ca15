#include "viewing/open_list.h"

#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/command/path_batch.h"
#include "core/command/program_identity.h"
#include "core/command/user_texts.h"
#include "core/files/commit_record.h"
#include "core/list/data_file.h"
#include "core/list/list_text.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_fill.h"
#include "core/table/catalogue_table.h"
#include "platform/failure.h"
#include "platform/freed_memory.h"
#include "viewing/list_tags.h"

#include <QDir>
#include <QFileInfo>

#include <future>

namespace {

} // namespace

bool TryOpenList(AppState& state, Host& host, QString* failure, OpenedTable opened)
{
    // The dialog starts in the folder of the list shown, or in the program folder.
    const QString folder =
        state.openList.path.isEmpty() ? state.programFolder : QFileInfo(state.openList.path).absolutePath();
    const QString chosen = host.openFileName(QStringLiteral("Open A List File"), QStringLiteral("*.txt"),
                                             QStringLiteral("*.txt"), folder);
    if (chosen.isEmpty())
        return false;
    return OpenListFile(state, host, chosen, failure, opened);
}

bool OpenListFile(AppState& state, Host& host, const QString& chosen, QString* failure, OpenedTable opened)
{
    const QString title = QStringLiteral("Open A List");
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const CompanionNames names = CompanionNamesFor(path);
    // Until the new list is read, the list shown stays the open one, under its own name.
    const auto before = state.openList;
    state.openList = {path, names.dataFileName, names.settingsFileName};
    // Held while the files are read: a save of the list cut short is finished before.
    const std::optional<ListHold> hold = HoldOpenList(state, host, title, ListUse::Read);
    if (!hold) {
        state.openList = before;
        return false;
    }
    if (!state.openDataFileExists()) {
        state.openList = before;
        host.message(title, QStringLiteral("Data file not found. Can not open list."), Icon::Stop);
        return false;
    }
    host.setCaption(kCaptionPrefix + QDir::toNativeSeparators(path));
    if (state.wantsTags)
        ReadListTagsAhead(state.openDataFilePath());

    BusyPointer busy(host);
    CatalogueTable& table = state.table;
    table.setSortingEnabled(false);
    table.clear();
    // The buffer goes with the records: after a failure neither may still hold the last list,
    // or a later edit would write the old list's lines under the new list's name. What they free
    // is given back once the new list is loaded, also when the load fails.
    state.dropList();
    bool damaged = false;
    QString total;
    try {
        // Nothing is sorted when the table stays empty, so the lines are read while the data file
        // loads; a failure of either is told in the order the reads would have had one by one.
        std::future<ListLineBuffer> lines;
        if (opened == OpenedTable::Empty)
            lines = std::async(std::launch::async, [path] { return ListLineBuffer::load(path); });
        DataFileLoad load = LoadDataFile(state.openDataFilePath());
        state.records = std::move(load.records);
        damaged = load.damaged;
        const qint64 totalSize = load.totalSize;
        state.settings = ReadSettingsFile(state.openSettingsFilePath());
        host.setStatus(QStringLiteral("Loading list. . ."));
        host.yield();
        // The table is sorted before the lines are read, so that a large list never holds its
        // lines and the table's sort keys at once.
        if (opened == OpenedTable::SortedRecords) {
            total = FillCatalogueTable(table, state.records);
            table.setSortColumn(CatalogueTable::NameColumn);
            table.setSortingEnabled(true);
        } else {
            total = TotalStatusText(qint64(state.records.size()), totalSize);
        }
        state.listLines = lines.valid() ? lines.get() : ListLineBuffer::load(path);
        NoteOpenListFiles(state);
        ReturnFreedMemory(); // what the load and the sort needed only for a moment
    } catch (const CommandFailure& error) {
        table.setSortingEnabled(false);
        table.clear();
        // The last list is gone from memory and the new one could not be read: none is open.
        state.openList.path.clear();
        host.setCaption(kProgramName);
        ReturnFreedMemory();
        if (failure)
            *failure = error.message();
        return false;
    }
    host.setStatus(total);
    if (damaged)
        host.message(title,
                     QStringLiteral("The data file is damaged: it ends inside a record. Every whole record "
                                    "has been loaded; the rest of the file is lost."),
                     Icon::Exclamation);
    return true;
}

void OpenList(AppState& state, Host& host)
{
    TryOpenList(state, host);
}

void RefreshList(AppState& state, Host& host, std::optional<ChosenSort> sort)
{
    BusyPointer busy(host);
    CatalogueTable& table = state.table;
    table.setSortingEnabled(false);
    table.clear();
    host.setStatus(QStringLiteral(" Reloading. . ."));
    host.yield();
    const QString total = FillCatalogueTable(table, state.records);
    if (sort)
        table.sort(sort->column, sort->order);
    host.setStatus(total);
}

void CloseList(AppState& state, Host& host)
{
    // An empty table has no order: no column shows a sort arrow.
    state.table.setSortingEnabled(false);
    state.table.clear();
    state.releaseList();
    state.pathBatch.clear();
    // The companion names stay as they were; nothing uses them while no list is open.
    state.openList.path.clear();
    host.setStatus(QString());
    host.setCaption(kProgramName);
}
