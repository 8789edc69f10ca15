/*
 * Carries a command that rewrites the open list from its first checks to the list shown again.
 * ReadyToRebuild comes first and returns the hold the caller keeps while records are loaded, split
 * by TakeRecords and passed to RebuildOpenList. When a rebuild throws, ShowListNotWritten puts the
 * old list back in the state before it tells the reason.
 */
#include "building/rebuild_open_list.h"

#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "core/list/data_file.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_table.h"
#include "platform/failure.h"

#include <QFileInfo>

std::optional<ListHold> ReadyToRebuild(AppState& state, Host& host, const QString& title, bool needDataFile,
                                       TableWhileRebuilding shown)
{
    if (state.openList.path.isEmpty()) {
        host.message(title, QStringLiteral("Please open or create a list first."), Icon::Stop);
        return std::nullopt;
    }
    // A save of the list cut short is finished once it is held, before the list is read.
    std::optional<ListHold> hold = HoldOpenList(state, host, title, ListUse::Write);
    if (!hold)
        return std::nullopt;
    if (needDataFile && !state.openDataFileExists()) {
        host.message(title, QStringLiteral("Data File not found. Cannot continue."), Icon::Stop);
        return std::nullopt;
    }
    // Read only under the hold, and before the header check, which depends on the flag just read.
    // A stop further down leaves these settings current.
    state.settings = ReadSettingsFile(state.openSettingsFilePath());
    ApplyFileTypeOverride(state.settings);
    if (state.settings.headerAndFooter == 1) {
        if (!QFileInfo::exists(state.programFile(QStringLiteral("Header.txt")))) {
            host.message(title, kHeaderNotFound, Icon::Stop);
            return std::nullopt;
        }
        if (!QFileInfo::exists(state.programFile(QStringLiteral("Footer.txt")))) {
            host.message(title, kFooterNotFound, Icon::Stop);
            return std::nullopt;
        }
    }
    state.pathBatch.clear();
    // Reached only when the checks have passed, so a refused command leaves the rows in sight.
    // Asking for Kept is not enough: a host that does not keep rows while scanning gets an emptied
    // table too.
    if (shown == TableWhileRebuilding::Emptied || !host.keepsRowsWhileScanning()) {
        CatalogueTable& table = state.table;
        table.clear();
        table.setSortingEnabled(false);
    }
    return hold;
}

RecordTable LoadOpenRecords(const AppState& state)
{
    if (!state.openDataFileExists())
        return {};
    // A damaged file was told at Open; its whole records are the list.
    return LoadDataFile(state.openDataFilePath()).records;
}

void RebuildOpenList(AppState& state, Host& host, const RebuildScan& scan, RecordTable kept,
                     RebuildJournal journal, const QString& afterScan, const QString& beforeListFile)
{
    const ListFilePaths files{state.openList.path, state.openDataFilePath(), {}, {}};
    RebuildList(state, host, files, scan, std::move(kept),
                {afterScan, beforeListFile, QStringLiteral("updated")}, std::move(journal));
    ShowRebuiltList(state, host);
    state.pathBatch.clear();
}

void ReloadOpenList(AppState& state)
{
    // When the data file loads but the text file does not, the records just assigned are released
    // as well, so the two never stay out of step.
    try {
        state.records = LoadOpenRecords(state);
        state.listLines = ListLineBuffer::load(state.openList.path);
        NoteOpenListFiles(state);
    } catch (const CommandFailure&) {
        state.releaseList();
    }
}

void ShowListNotWritten(AppState& state, Host& host, const QString& title, const std::exception& failure)
{
    ReloadOpenList(state);
    QString reason;
    if (const auto* commandFailure = dynamic_cast<const CommandFailure*>(&failure))
        reason = commandFailure->message();
    else
        reason = QString::fromLocal8Bit(failure.what());
    host.message(title, QStringLiteral("The list could not be written: ") + reason, Icon::Stop);
}

RecordTable TakeRecords(RecordTable& records, const std::function<bool(const CatalogueRecord&)>& drop)
{
    // Picked first and counted, so that a million records move once into a table of their size.
    std::vector<char> picked(records.size());
    size_t count = 0;
    // Each record is judged once, before anything moves, so `drop` never sees a moved-from record.
    for (size_t i = 0; i < records.size(); ++i)
        count += (picked[i] = drop(records[i]) ? 1 : 0);
    RecordTable taken;
    if (count == 0)
        return taken;
    if (count == records.size()) {
        taken.swap(records);
        return taken;
    }
    taken.reserve(count);
    size_t kept = 0;
    // Closes the gaps in one pass. With records 0 to 4 and 1 and 3 picked, 0 stays, 2 moves to
    // slot 1 and 4 to slot 2, and the resize cuts the table to 3. The index test spares a record a
    // move onto itself.
    for (size_t i = 0; i < records.size(); ++i) {
        if (picked[i])
            taken.push_back(std::move(records[i]));
        else if (kept++ != i)
            records[kept - 1] = std::move(records[i]);
    }
    records.resize(kept);
    return taken;
}
