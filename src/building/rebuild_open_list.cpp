#include "building/rebuild_open_list.h"

#include "core/command/host.h"
#include "core/command/path_batch.h"
#include "core/command/user_texts.h"
#include "core/files/commit_record.h"
#include "core/list/data_file.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_table.h"
#include "platform/failure.h"

#include <QFileInfo>

bool ReadyToRebuild(AppState& state, Host& host, const QString& title, bool needDataFile)
{
    if (state.openList.path.isEmpty()) {
        host.message(title, QStringLiteral("Please open or create a list first."), Icon::Stop);
        return false;
    }
    // A save of the list cut short is finished before the list is read.
    FinishInterruptedCommit(CommitRecordPath(state.openDataFilePath()));
    if (needDataFile && !QFileInfo(state.openDataFilePath()).isFile()) {
        host.message(title, QStringLiteral("Data File not found. Cannot continue."), Icon::Stop);
        return false;
    }
    state.settings = ReadSettingsFile(state.openSettingsFilePath());
    ApplyFileTypeOverride(state.settings);
    if (state.settings.headerAndFooter == 1) {
        if (!QFileInfo::exists(state.programFile(QStringLiteral("Header.txt")))) {
            host.message(title, kHeaderNotFound, Icon::Stop);
            return false;
        }
        if (!QFileInfo::exists(state.programFile(QStringLiteral("Footer.txt")))) {
            host.message(title, kFooterNotFound, Icon::Stop);
            return false;
        }
    }
    host.pathBatch().clear();
    CatalogueTable& table = host.table();
    table.clear();
    table.setSortingEnabled(false);
    return true;
}

RecordTable LoadOpenRecords(const AppState& state)
{
    if (!QFileInfo::exists(state.openDataFilePath()))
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
    host.pathBatch().clear();
}

void ReloadOpenList(AppState& state)
{
    try {
        state.records = LoadOpenRecords(state);
        state.listLines = ListLineBuffer::load(state.openList.path);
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
    for (size_t i = 0; i < records.size(); ++i) {
        if (picked[i])
            taken.push_back(std::move(records[i]));
        else if (kept++ != i)
            records[kept - 1] = std::move(records[i]);
    }
    records.resize(kept);
    return taken;
}
