/*
 * Puts the kept backup pair back in place of the open list's data file and list text file. The
 * list is held for writing from before the backup is looked for until the end, so the question and
 * the commit concern the same pair. Both backups are copied into save files first, then one commit
 * takes the pair, the journal change and the dropping of the backup together. The records and
 * table in memory follow only after that commit.
 */
#include "maintenance/undo_last_change.h"

#include "building/list_rebuild.h"
#include "building/rebuild_open_list.h"
#include "core/command/host.h"
#include "core/command/list_hold.h"
#include "core/command/path_batch.h"
#include "core/files/commit_record.h"
#include "core/list/data_file.h"
#include "core/table/catalogue_table.h"
#include "library/file_changes.h"
#include "library/list_journal.h"
#include "platform/failure.h"

#include <QFile>

#include <exception>

namespace {

const QString kTitle = QStringLiteral("Undo Last Change");

// A copy of a kept file, written whole beside the file it is to replace.
void CopyInto(BufferedSaveFile& target, const QString& source)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw CommandFailure(QStringLiteral("%1 cannot be read: %2").arg(source, in.errorString()));
    // An empty block ends the loop at the end of the file and on a read error alike, so the check
    // after it is what keeps a half-read backup from being committed.
    for (QByteArray block; !(block = in.read(1 << 20)).isEmpty();)
        target.write(block);
    if (in.error() != QFileDevice::NoError)
        throw CommandFailure(QStringLiteral("%1 cannot be read: %2").arg(source, in.errorString()));
}

} // namespace

void UndoLastChange(AppState& state, Host& host)
{
    if (state.openList.path.isEmpty()) {
        host.message(kTitle, QStringLiteral("Please open or create a list first."), Icon::Stop);
        return;
    }
    try {
        // Held for writing, which finishes a save of the list cut short first.
        const std::optional<ListHold> hold = HoldOpenList(state, host, kTitle, ListUse::Write);
        if (!hold)
            return;
        const ListPair pair{state.openDataFilePath(), state.openList.path};
        const UndoBackup backup = UndoBackupOf(pair);
        if (!backup.exists()) {
            host.message(kTitle, QStringLiteral("There is nothing to undo."), Icon::Exclamation);
            return;
        }
        const std::unique_ptr<ListDatabase> db = OpenJournalOrTell(host, pair);
        // A null database does not stop the undo: the question then names no command, and the
        // commit is handed the null pointer.
        std::optional<JournalEntry> last;
        if (db)
            last = ReadJournalEntry(*db, 1);
        const QString what = last ? QStringLiteral(" (%1 of %2)").arg(last->command, last->at) : QString();
        if (host.message(kTitle,
                         QStringLiteral("Undo the last change of the list%1? The list goes back to what it "
                                        "was before it.")
                             .arg(what),
                         Icon::Question, Buttons::YesNo) != Answer::Yes)
            return;

        BusyPointer busy(host);
        // Both tables are read before the commit, which replaces the current data file and drops
        // the backup.
        const RecordTable current = LoadOpenRecords(state);
        RecordTable before = LoadDataFile(backup.dataFilePath).records;
        BufferedSaveFile data(pair.dataFilePath);
        BufferedSaveFile list(pair.listPath);
        CopyInto(data, backup.dataFilePath);
        CopyInto(list, backup.listPath);
        const ListChange change{QStringLiteral("undo"), {}, CompareRecords(current, before)};
        CommitJournalled(db.get(), pair, {&data, &list}, CommitRecordPath(pair.dataFilePath), change,
                         state.clock(), BackupStep::Drop);
        NoteOpenListFiles(state);

        // Nothing in memory has been replaced up to here, so a failed copy or commit leaves the
        // old records in place. The move comes after CompareRecords, which still needs them.
        state.releaseList();
        state.records = std::move(before);
        CatalogueTable& table = state.table;
        table.clear();
        table.setSortingEnabled(false);
        state.pathBatch.clear();
        ShowRebuiltList(state, host);
    } catch (const std::exception& failure) {
        ShowListNotWritten(state, host, kTitle, failure);
    }
}
