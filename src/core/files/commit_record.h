#pragma once

#include "core/files/list_own_files.h"
#include "platform/failure.h"

#include <QString>

#include <vector>

// The record of a group commit (CommitTogether), written once every new file of the group is
// complete on disk and before the first replaces its old file, and removed when all are in place.
// A record found later means the commit was cut short between its renames: finishing it moves the
// remaining new files in, since all of them were complete before the record was written.
//
// The record is a text file in the system codec, one field a line:
//   marrowquill commit record 1
//   new <temporary file>
//   target <file it replaces>
//   old <second name of the old file>     (only where the old file could be kept)
//   ...                                   (a new/target/old group for each file)
//   end
// In a path a backslash is written "\\", a line feed "\n" and a carriage return "\r". A record
// without its "end" line is torn: the commit never began its renames.

struct CommitEntry {
    QString temporary;
    QString target;
    QString kept; // empty: there was no old file, or it could not be kept
};

// Where the commit record of the list whose data file is `dataFilePath` lives: beside that file.
QString CommitRecordPath(const QString& dataFilePath);

// Writes the record whole or not at all, and makes it durable with its folder's entry.
void WriteCommitRecord(const QString& recordPath, const std::vector<CommitEntry>& entries);

// Finishes the commit that `recordPath` records, if there is one: every temporary file still
// present replaces its target, then the old files' second names and the record go. A torn record
// only removes what it names of the new files and the old files' second names. Throws
// CommandFailure when a file cannot be moved or removed; the record then stays for another try.
// A record is trusted only as far as it names the files of `list` and their temporaries, as a save
// of that list names them: one naming anything else (planted, or of another list sharing the data
// file) throws CommitRefused and nothing is touched, the record included.
void FinishInterruptedCommit(const QString& recordPath, const ListOwnFiles& list);

class CommitRefused : public CommandFailure {
public:
    using CommandFailure::CommandFailure;
};
