/*
 * Replaces a list's pair of files and journals the change in SQLite, so that a run cut short can
 * be settled at the next open. CommitJournalled writes a pending entry with the signature of the
 * finished temporary files, renames the files, then confirms the entry and moves its scans into
 * the disks table. Both openers compare that signature with the pair on the disk before they hand
 * out the database. The reading functions see confirmed entries only.
 */
#include "library/list_journal.h"

#include "core/files/commit_together.h"
#include "library/list_schema.h"
#include "platform/failure.h"
#include "platform/file_copy.h"
#include "platform/file_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTimeZone>

namespace {

// Size and time of each file of the pair: what tells whether a pending entry's pair is in place
// (the renames of a commit keep the new files' times).
QString PairSignature(const QString& dataFile, const QString& listFile)
{
    // A data file of 1200 bytes written at millisecond 5000, with no list file, gives
    // "1200:5000;-;". The signature is compared as a whole, so the order of the two files and the
    // format must stay the same wherever it is made.
    QString signature;
    for (const QString& path : {dataFile, listFile}) {
        const QFileInfo info(path);
        signature +=
            info.exists()
                ? QStringLiteral("%1:%2;").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch())
                : QStringLiteral("-;");
    }
    return signature;
}

// The disk rows a confirmed entry's scans leave: new disks added, known ones refreshed; the note stays.
void ApplyPendingScans(ListDatabase& db, std::int64_t entry)
{
    // disk_key decides between a new row and a refresh. A new disk takes the scan time as its
    // added time too; a refresh leaves added and note out of its SET list, which is what preserves
    // them. Two scans of one disk apply in rowid order, so the later one stands.
    DatabaseStatement apply(
        db,
        "INSERT INTO disks(disk_key, label, root, uuid, fs_type, fs_label, capacity, free, added, scanned)"
        " SELECT disk_key, label, root, uuid, fs_type, fs_label, capacity, free, scanned, scanned"
        " FROM pending_scans WHERE entry = ?1 ORDER BY rowid"
        " ON CONFLICT(disk_key) DO UPDATE SET label = excluded.label, root = excluded.root,"
        " uuid = excluded.uuid, fs_type = excluded.fs_type, fs_label = excluded.fs_label,"
        " capacity = excluded.capacity, free = excluded.free, scanned = excluded.scanned;");
    apply.bind(1, entry).run();
    // Copying the scans, clearing them and confirming the entry must land together, so the caller
    // holds the transaction around this function.
    DatabaseStatement clear(db, "DELETE FROM pending_scans WHERE entry = ?1;");
    clear.bind(1, entry).run();
    DatabaseStatement confirm(db, "UPDATE journal SET pending = 0 WHERE id = ?1;");
    confirm.bind(1, entry).run();
}

void DropEntry(ListDatabase& db, std::int64_t entry)
{
    for (const char* sql :
         {"DELETE FROM pending_scans WHERE entry = ?1;", "DELETE FROM journal_disks WHERE entry = ?1;",
          "DELETE FROM journal WHERE id = ?1;"}) {
        DatabaseStatement drop(db, sql);
        drop.bind(1, entry).run();
    }
}

void Reconcile(ListDatabase& db, const ListPair& pair)
{
    // Usually nothing is pending, and the open then costs neither a look at the files nor a
    // transaction.
    if (db.value("SELECT count(*) FROM journal WHERE pending = 1;") == 0)
        return;
    const QString current = PairSignature(pair.dataFilePath, pair.listPath);
    DatabaseTransaction transaction(db);
    std::vector<std::pair<std::int64_t, bool>> pending;
    {
        // The rows are gathered first, in a block that ends the select, because the loop below
        // updates and deletes rows of the same table.
        DatabaseStatement select(db, "SELECT id, pair FROM journal WHERE pending = 1 ORDER BY id;");
        while (select.step())
            pending.emplace_back(select.integer(0), select.text(1) == current);
    }
    for (const auto& [entry, inPlace] : pending) {
        if (inPlace)
            ApplyPendingScans(db, entry);
        else
            DropEntry(db, entry);
    }
    transaction.commit();
}

// A second name for the file where the file system allows, else a copy.
void KeepCopy(const QString& file, const QString& copy)
{
    QFile::remove(copy);
    // A hard link keeps the old contents reachable: the later rename gives the original name to
    // another file and leaves the linked one untouched.
    if (!LinkFile(file, copy))
        CopyFileWithoutReplacing(file, copy);
}

std::int64_t WritePendingEntry(ListDatabase& db, const ListChange& change, const QString& signature,
                               const QString& at)
{
    DatabaseTransaction transaction(db);
    DatabaseStatement entry(
        db, "INSERT INTO journal(command, at, pending, pair, changes) VALUES(?1, ?2, 1, ?3, ?4);");
    // The counts below are still taken from change.changes, so a ready encoding must describe the
    // same changes.
    const QByteArray encoded = change.encoded ? *change.encoded : EncodeChanges(change.changes);
    entry.bind(1, change.command).bind(2, at).bind(3, signature);
    entry.bindBlob(4, encoded).run();
    // Read before the inserts below, which would each change the last rowid of the connection.
    const std::int64_t id = db.value("SELECT last_insert_rowid();");

    // A label's counts start at zero when it is first met: two added files and one removed give 2,
    // 1, 0. The map runs in label order, so the rows are stored, and later read by rowid, in that
    // order.
    QMap<QString, DiskChangeCounts> counts;
    for (const FileChange& fileChange : change.changes) {
        DiskChangeCounts& disk = counts[fileChange.label];
        disk.label = fileChange.label;
        (fileChange.kind == ChangeKind::Added     ? disk.added
         : fileChange.kind == ChangeKind::Removed ? disk.removed
                                                  : disk.changed)++;
    }
    DatabaseStatement perDisk(db, "INSERT INTO journal_disks(entry, label, added, removed, changed)"
                                  " VALUES(?1, ?2, ?3, ?4, ?5);");
    for (const DiskChangeCounts& disk : counts) {
        perDisk.bind(1, id)
            .bindName(2, disk.label)
            .bind(3, disk.added)
            .bind(4, disk.removed)
            .bind(5, disk.changed);
        perDisk.run();
    }
    DatabaseStatement scan(db,
                           "INSERT INTO pending_scans(entry, disk_key, label, root, uuid, fs_type, fs_label,"
                           " capacity, free, scanned) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10);");
    for (const ScannedDisk& disk : change.scanned) {
        scan.bind(1, id)
            .bindName(2, DiskKey(disk.identity.uuid, disk.root))
            .bindName(3, disk.label)
            .bindName(4, disk.root)
            .bind(5, disk.identity.uuid)
            .bind(6, disk.identity.fsType)
            .bind(7, disk.identity.fsLabel);
        // An unknown size is stored as NULL, not 0, since 0 free bytes is a real answer for a full
        // disk.
        disk.identity.capacity ? scan.bind(8, *disk.identity.capacity) : scan.bindNull(8);
        disk.identity.free ? scan.bind(9, *disk.identity.free) : scan.bindNull(9);
        scan.bind(10, at).run();
    }
    transaction.commit();
    return id;
}

} // namespace

bool UndoBackup::exists() const
{
    return QFileInfo::exists(dataFilePath) && QFileInfo::exists(listPath);
}

UndoBackup UndoBackupOf(const ListPair& pair)
{
    QString base = ListDatabase::PathForDataFile(pair.dataFilePath);
    // Cuts seven characters without looking at them, so the database path must end in .sqlite:
    // music.sqlite gives music.undo.dat and music.undo.txt.
    base.chop(QStringLiteral(".sqlite").size());
    return {base + QStringLiteral(".undo.dat"), base + QStringLiteral(".undo.txt")};
}

std::unique_ptr<ListDatabase> OpenListJournal(const ListPair& pair)
{
    auto db = OpenListDatabase(ListDatabase::PathForDataFile(pair.dataFilePath),
                               ListDatabase::Open::CreateWhenMissing);
    Reconcile(*db, pair);
    return db;
}

std::unique_ptr<ListDatabase> OpenExistingListJournal(const ListPair& pair)
{
    auto db =
        OpenListDatabase(ListDatabase::PathForDataFile(pair.dataFilePath), ListDatabase::Open::Existing);
    if (db)
        Reconcile(*db, pair);
    return db;
}

void CommitJournalled(ListDatabase* db, const ListPair& pair, const std::vector<BufferedSaveFile*>& files,
                      const QString& recordPath, const ListChange& change, const QDateTime& now,
                      BackupStep backup)
{
    const UndoBackup undo = UndoBackupOf(pair);
    // The old pair gets its second names before the renames, under names of their own until the
    // change is in place, so that a failed change leaves the last backup as it was.
    const UndoBackup next{undo.dataFilePath + QStringLiteral(".next"),
                          undo.listPath + QStringLiteral(".next")};
    // Half a pair is no state to go back to, so both files must exist before a backup is made.
    const bool keepOld = backup == BackupStep::KeepOldPair && QFileInfo::exists(pair.dataFilePath) &&
                         QFileInfo::exists(pair.listPath);
    const auto dropNext = [&] {
        QFile::remove(next.dataFilePath);
        QFile::remove(next.listPath);
    };
    std::int64_t entry = 0;
    try {
        if (keepOld) {
            KeepCopy(pair.dataFilePath, next.dataFilePath);
            KeepCopy(pair.listPath, next.listPath);
        }
        // Finished before the entry is written, because the entry's signature needs the final size
        // and time of the temporary files.
        for (BufferedSaveFile* file : files)
            file->finish();
        if (db)
            entry = WritePendingEntry(
                *db, change, PairSignature(files.at(0)->temporaryPath(), files.at(1)->temporaryPath()),
                JournalTime(now));
    } catch (...) {
        // No file of the list has been renamed yet, so only the fresh second names have to go.
        // Removing one that was never made does no harm.
        dropNext();
        throw;
    }
    try {
        CommitTogether(files, recordPath);
    } catch (...) {
        if (db) {
            try {
                DatabaseTransaction transaction(*db);
                DropEntry(*db, entry);
                transaction.commit();
            } catch (const CommandFailure&) {
                // Left pending: the next open drops it, since its pair is not in place.
            }
        }
        dropNext();
        // The inner handler has ended by now, so this passes on the failure of the renames and not
        // one from the database.
        throw;
    }
    if (keepOld) {
        ReplaceFile(next.dataFilePath, undo.dataFilePath, nullptr);
        ReplaceFile(next.listPath, undo.listPath, nullptr);
    } else {
        // Reached for an undo, and also when the old pair was missing or incomplete, as for a new
        // list. A backup left here would belong to some earlier change.
        QFile::remove(undo.dataFilePath);
        QFile::remove(undo.listPath);
    }
    if (db) {
        try {
            DatabaseTransaction transaction(*db);
            ApplyPendingScans(*db, entry);
            transaction.commit();
        } catch (const CommandFailure&) {
            // The pair is in place: the next open confirms the entry by it.
        }
    }
}

std::optional<JournalEntry> ReadJournalEntry(const ListDatabase& db, int n)
{
    DatabaseStatement select(db, "SELECT id, command, at, changes FROM journal WHERE pending = 0"
                                 " ORDER BY id DESC LIMIT 1 OFFSET ?1;");
    select.bind(1, std::int64_t(n - 1));
    // n is tested before the query runs, because SQLite takes a negative offset as 0 and n = 0
    // would return the newest entry. With n = 3 the offset is 2 and the two newest are skipped.
    if (n < 1 || !select.step())
        return std::nullopt;
    JournalEntry entry{select.integer(0), select.text(1), select.text(2), DecodeChanges(select.blob(3))};
    SortChanges(entry.changes);
    return entry;
}

std::vector<JournalSummary> ReadJournalSummaries(const ListDatabase& db, int limit)
{
    std::vector<JournalSummary> entries;
    DatabaseStatement select(
        db, "SELECT id, command, at FROM journal WHERE pending = 0 ORDER BY id DESC LIMIT ?1;");
    // SQLite reads a limit of 0 as no rows and a negative one as no limit.
    select.bind(1, std::int64_t(limit));
    while (select.step())
        entries.push_back({select.integer(0), select.text(1), select.text(2), {}});
    DatabaseStatement disks(
        db, "SELECT label, added, removed, changed FROM journal_disks WHERE entry = ?1 ORDER BY rowid;");
    // One prepared statement serves all entries; the reset after each lets the next id be bound.
    for (JournalSummary& entry : entries) {
        disks.bind(1, entry.id);
        while (disks.step())
            entry.disks.push_back({disks.name(0), disks.integer(1), disks.integer(2), disks.integer(3)});
        disks.reset();
    }
    return entries;
}

QString JournalTime(const QDateTime& time)
{
    // The text carries no zone, and its order is what FindDiskByLabel and the sorting of disks
    // rely on.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
