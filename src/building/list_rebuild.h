#pragma once

#include "core/command/app_state.h"
#include "core/list/catalogue_record.h"
#include "core/list/list_lines.h"
#include "core/scan/scanner.h"
#include "library/list_journal.h"

#include <QString>
#include <QStringList>

#include <memory>

class Host;

// The files a rebuild writes: the list's own text file and data file, and the page and playlist
// that only Create List asks for (empty: not written).
struct ListFilePaths {
    QString listPath;
    QString dataFilePath;
    QString htmlPath;     // written when the HTML flag is 1
    QString playlistPath; // written when the playlist flag is 1, in the single style
};

// What a rebuild scans. The recursive scan takes a single root in the single style, the
// folder-list scan everything else; no roots, nothing is scanned.
struct RebuildScan {
    QStringList roots;
    ScanOptions options;
    // One label per root, for the records found under it (the longest root that holds a record's
    // directory); empty: every record gets options.diskLabel.
    QStringList rootLabels;
};

// What the change journal learns of a rebuild besides what it scans: the command's name as the
// command line has it, and the records of the old list that the rebuild does not keep (the
// records it keeps are no change; those it scans are compared with these).
struct RebuildJournal {
    QString command;
    RecordTable leaving;
};

// What the rebuild tells on the status line, and the verb of its summary line.
struct RebuildTexts {
    QString afterScan;                        // with events let through, once the scan is done
    QString beforeListFile;                   // empty: nothing
    QString verb = QStringLiteral("created"); // "updated" for a rebuild of the open list
};

// The one build step of every command that writes a list whole. Scans `scan`, writes the records
// found and then `kept`, in order, as the data file, composes the list text file in the style of
// the current settings, the page and the playlist when asked, and replaces all of them together,
// only once every one is whole. The caller holds the list for writing (core/command/list_hold.h),
// which has finished any save of it cut short, so the new files build on a whole pair. On return
// the record table and the line buffer hold the new list. Throws CommandFailure (CommandStopped when
// the program is closing); the old files are then untouched and the record table and buffer are as
// they were. The change is journalled in the list's database in the same step, and the old pair
// kept for undo.
void RebuildList(AppState& state, Host& host, const ListFilePaths& files, const RebuildScan& scan,
                 RecordTable kept, const RebuildTexts& texts, RebuildJournal journal);

// The list's database for a command that writes the list; a database that is refused (damaged,
// foreign, newer) is told in a message and left as it is, and the list is written without it.
std::unique_ptr<ListDatabase> OpenJournalOrTell(Host& host, const ListPair& pair);

// The end of every rebuild: " Loading list . . .", the table filled from the record table and
// sorted by Name, the line buffer read from the new list text file, the totals on the status line.
// The buffer is read once the table is sorted, so that a large list never holds its lines and the
// table's sort keys at once. Throws CommandFailure when the list text file cannot be read.
void ShowRebuiltList(AppState& state, Host& host);

// The header and footer lines of the program folder when the header-and-footer flag is 1, and the
// date of the summary line from the state's clock. Throws CommandFailure.
ListFrame ReadListFrame(const AppState& state, const Settings& settings);
