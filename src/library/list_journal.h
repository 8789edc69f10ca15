#pragma once

#include "core/files/buffered_save_file.h"
#include "library/file_changes.h"
#include "library/list_database.h"
#include "library/list_disks.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// What one rewrite of a list did: the journal's entry and the disks it scanned.
struct ListChange {
    QString command; // as the command line names it: "create", "update", "add-disk", ...
    std::vector<ScannedDisk> scanned;
    std::vector<FileChange> changes;
    // The changes already in the journal's form (EncodeChanges), when worked out beside other work.
    std::optional<QByteArray> encoded;
};

// The list's own files a change rewrites: its data file and its list text file.
struct ListPair {
    QString dataFilePath;
    QString listPath;
};

// The pair as it was before the last change, kept beside the data file for Undo Last Change.
struct UndoBackup {
    QString dataFilePath;
    QString listPath;
    bool exists() const;
};
UndoBackup UndoBackupOf(const ListPair& pair);

// The list's database, made when missing, with what a command cut short left pending brought in
// line with the pair on the disk: an entry whose pair is in place is confirmed, any other dropped.
// Throws CommandFailure when the database is damaged, foreign or newer; it is left as it is.
std::unique_ptr<ListDatabase> OpenListJournal(const ListPair& pair);
// The same for a command that only reads: no database is made; none when there is no file.
std::unique_ptr<ListDatabase> OpenExistingListJournal(const ListPair& pair);

// What to do with the undo backup when a change is committed.
enum class BackupStep {
    KeepOldPair, // the pair before this change becomes the backup
    Drop,        // an undo: nothing more to undo until the next change
};

// Replaces `files` together (CommitTogether; the first two are the data file and the list text
// file of `pair`, finished) and journals `change` in the same step: the entry is written pending
// before the first rename and confirmed once the pair is in place, so that a kill between them is
// told apart on the next open by the pair itself. Without a database (one that was refused) the
// files are still replaced. Throws CommandFailure; the old pair and the journal then stay as they were.
void CommitJournalled(ListDatabase* db, const ListPair& pair, const std::vector<BufferedSaveFile*>& files,
                      const QString& recordPath, const ListChange& change, const QDateTime& now,
                      BackupStep backup = BackupStep::KeepOldPair);

// One confirmed entry: the changes with their disks' counts.
struct JournalEntry {
    std::int64_t id = 0;
    QString command;
    QString at; // local time, YYYY-MM-DDTHH:MM:SS
    std::vector<FileChange> changes;
};

// The n-th last confirmed entry (1 the last one); none when the journal has fewer.
// Its changes in path order.
std::optional<JournalEntry> ReadJournalEntry(const ListDatabase& db, int n);

// Per disk label, the counts of an entry, for a summary without decoding its changes.
struct DiskChangeCounts {
    QString label;
    std::int64_t added = 0;
    std::int64_t removed = 0;
    std::int64_t changed = 0;
};
struct JournalSummary {
    std::int64_t id = 0;
    QString command;
    QString at;
    std::vector<DiskChangeCounts> disks;
};
// The last `limit` confirmed entries, the newest first.
std::vector<JournalSummary> ReadJournalSummaries(const ListDatabase& db, int limit);

// Local time as the journal and the disks keep it.
QString JournalTime(const QDateTime& time);
