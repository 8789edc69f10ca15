/*
 * Checks opening, refreshing and closing a list against real files in a program folder. An open
 * asks the scripted host for a path, works out the names of the companion files in Data from it,
 * and fills the records, settings, lines and table of the state; the tests compare these and what
 * the host noted with the files written beforehand. Broken or missing files are tried one by one,
 * since some are refused with the old list kept and others fail after part of the state has
 * changed. The host answers dialogs from queues, so a test has to queue its file names and search
 * texts before the call that asks for them.
 */
#include "core/files/commit_record.h"
#include "core/list/data_file.h"
#include "core/list/settings_file.h"
#include "library/list_database.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "support/table_texts.h"
#include "support/written_data_file.h"
#include "viewing/list_tags.h"
#include "viewing/open_list.h"
#include "viewing/search.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The bit rate text is the same for all records; the label stays empty unless a test gives one.
CatalogueRecord rec(const QString& dir, const QString& name, qint64 size, const QString& label = {})
{
    return CatalogueRecord{QStringLiteral("[128K]"), label, dir, name, size};
}

// Writes lists as they lie on disk and opens them through a scripted host.
class OpenListTest : public ProgramFolderTest {
protected:
    // A list's three files: its text file where asked, its companions in Data.
    QString writeList(const QString& relativePath, const RecordTable& records, const Settings& settings,
                      const QStringList& lines)
    {
        // Every line ends in CR LF, the last one too.
        const QString listPath = writeFile(relativePath, (lines.join("\r\n") + "\r\n").toUtf8());
        // The names come from the text file's own name: elsewhere/jazz.txt gives jazzl.dat and
        // jazzs.dat, and both go into the program's Data folder, wherever the text file lies.
        const CompanionNames names = CompanionNamesFor(listPath);
        makeFolder("Data");
        WriteDataFile(state.dataFile(names.dataFileName), records);
        WriteSettingsFile(state.dataFile(names.settingsFileName), settings);
        return listPath;
    }

    // A list that was shown before the one a test opens.
    void openFirstList()
    {
        // A host of its own, so that the test's host has no caption, status or message from this
        // open.
        ScriptedHost first;
        first.fileNames.push_back(
            writeList("first.txt", {rec("/old/", "old.mp3", 1)}, Settings{}, {"old line"}));
        // In a helper a failed ASSERT leaves just the helper. The test is marked as failed but
        // runs on.
        ASSERT_TRUE(TryOpenList(state, first));
    }

    // Not in order of name, so record order and sorted order can be told apart. The first size is
    // above 2^31, and the three add up to 3072 + 1 + 0.5 = 3073.5 MB, the total the status line is
    // expected to show.
    const RecordTable records = {rec("/music/b/", "beta.mp3", 3221225472LL),
                                 rec("/music/a/", "Alpha.mp3", 1048576),
                                 rec("/cd/", "gamma.mp3", 524288, "CD1")};
    ScriptedHost host;
};

TEST_F(OpenListTest, OpenShowsTheRecordsSortedByNameWithTheListsOwnSettingsAndLines)
{
    Settings settings;
    settings.fileType = "wav";
    settings.includeBitRate = 1; // kept as stored: Open applies no build overrides
    settings.playlist = 1;
    settings.singleList = false;
    settings.byFolders = true;
    const QString listPath =
        writeList("elsewhere/jazz.txt", records, settings, {"Header", "line 1", "Total"});
    host.fileNames.push_back(listPath);
    // Another sort column is set first, so that sorting by name afterwards is the work of the
    // open.
    state.table.setSortColumn(CatalogueTable::SizeColumn);

    EXPECT_TRUE(TryOpenList(state, host));
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0].title, "Open A List File");
    EXPECT_EQ(host.prompts[0].prompt, "*.txt");
    EXPECT_EQ(host.prompts[0].proposed, "*.txt");
    EXPECT_EQ(host.caption, "Marrowquill - " + QDir::toNativeSeparators(listPath));
    EXPECT_EQ(state.openList.path, listPath);
    EXPECT_EQ(state.openList.dataFileName, "jazzl.dat");
    EXPECT_EQ(state.openList.settingsFileName, "jazzs.dat");
    // The records keep the order of the data file; only the table shown is sorted.
    EXPECT_EQ(state.records, records);
    EXPECT_EQ(state.settings, settings);
    EXPECT_EQ(state.listLines, QStringList({"Header", "line 1", "Total"}));

    EXPECT_EQ(ColumnTexts(state.table), QStringList({"Alpha.mp3", "beta.mp3", "gamma.mp3"}));
    EXPECT_TRUE(state.table.sortingEnabled());
    EXPECT_EQ(state.table.sortColumn(), CatalogueTable::NameColumn);
    EXPECT_EQ(host.statuses, QStringList({"Loading list. . .", "Total: 3 files.  3,073.50 MB."}));
    EXPECT_TRUE(host.messages.empty());
    // One yield, which gives the host a chance to show "Loading list. . ." before the work is
    // done.
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(host.maxBusyDepth, 1);
}

// A save of the pair cut short after its record was written and its first file moved in.
TEST_F(OpenListTest, OpenFinishesASaveCutShortAndShowsTheNewPair)
{
    const QString listPath = writeList("list.txt", {rec("/old/", "old.mp3", 1)}, Settings{}, {"old line"});
    const QString dataPath = state.dataFile("listl.dat");
    // The new files wait beside their targets under other names until they are moved in.
    const QString newList = writeFile("list.txt.new00000001", "new line\r\n");
    const QString newData = dataPath + ".new00000002";
    WriteDataFile(newData, records);
    // The record lists the moves in order, each with the waiting file and its target.
    WriteCommitRecord(CommitRecordPath(dataPath), {{newData, dataPath, {}}, {newList, listPath, {}}});
    // These two lines do the first move by hand and leave the second undone. QFile::rename doesn't
    // replace an existing file, so the old one has to go first. The open then meets a record whose
    // first source no longer exists, and must take that move as done and go on with the text file.
    ASSERT_TRUE(QFile::remove(dataPath));
    ASSERT_TRUE(QFile::rename(newData, dataPath));

    host.fileNames.push_back(listPath);
    EXPECT_TRUE(TryOpenList(state, host));
    EXPECT_EQ(state.records, records);
    EXPECT_EQ(state.listLines, QStringList({"new line"}));
    // Once both moves are done, neither the waiting file nor the record is left, so the next open
    // has nothing to finish.
    EXPECT_FALSE(QFileInfo::exists(newList));
    EXPECT_FALSE(QFileInfo::exists(CommitRecordPath(dataPath)));
}

TEST_F(OpenListTest, ARecordThatCannotBeReadFailsTheOpenAndKeepsTheOldPair)
{
    const QString listPath = writeList("list.txt", records, Settings{}, {"old line"});
    const QString dataPath = state.dataFile("listl.dat");
    // A folder under the record's name: something is there, so the open can't go on as if no save
    // were pending, yet it can't learn what the save was either.
    makeFolder("Data/listl.dat.commit"); // a record no file read can open
    host.fileNames.push_back(listPath);
    EXPECT_FALSE(TryOpenList(state, host));
    // Told in a box, also in the window, where a failed Open says nothing else.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    EXPECT_TRUE(host.messages[0].text.contains(": Cannot read ")) << host.messages[0].text.toStdString();
    // Both files are as they were, so a later open can still find the old pair whole.
    EXPECT_EQ(LoadDataFile(dataPath).records, records);
    EXPECT_EQ(readBytes(listPath), "old line\r\n");
}

TEST_F(OpenListTest, AnOpenThatLeavesTheTableEmptyLoadsTheSameListAndSaysTheSame)
{
    const QString listPath = writeList("list.txt", records, Settings{}, {"Header", "line 1"});
    host.fileNames.push_back(listPath);
    // A row is put in the table first, so that an empty table afterwards is the doing of the open.
    state.table.fillFromRecords({rec("/old/", "old.mp3", 1)});
    EXPECT_TRUE(TryOpenList(state, host, nullptr, OpenedTable::Empty));
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_EQ(state.records, records);
    EXPECT_EQ(state.listLines, QStringList({"Header", "line 1"}));
    EXPECT_EQ(host.statuses, QStringList({"Loading list. . .", "Total: 3 files.  3,073.50 MB."}));

    // A search straight after shows what it shows after a full Open.
    host.inputs.push_back("a");
    // The table is empty at this point, so the search must find its rows in the records.
    SearchList(state, host);
    const QStringList found = ColumnTexts(state.table);
    // A second host for the full open, while the state is shared. What the first search showed is
    // kept in found, as the next open and search replace the table.
    ScriptedHost full;
    full.fileNames.push_back(listPath);
    ASSERT_TRUE(TryOpenList(state, full));
    full.inputs.push_back("a");
    SearchList(state, full);
    EXPECT_EQ(found, ColumnTexts(state.table));
    EXPECT_EQ(host.status, full.status);
    // Two empty results would also be equal, so the rows are spelled out: all three names contain
    // an "a".
    EXPECT_EQ(found, QStringList({"Alpha.mp3", "beta.mp3", "gamma.mp3"}));
}

TEST_F(OpenListTest, OpenLoadsEveryLineOfALongList)
{
    QStringList lines;
    // The numbered texts make a lost, repeated or misplaced line show up in the comparison.
    for (int i = 0; i < 40000; ++i)
        lines << QStringLiteral("line %1").arg(i);
    host.fileNames.push_back(writeList("list.txt", records, Settings{}, lines));
    EXPECT_TRUE(TryOpenList(state, host));
    EXPECT_EQ(state.listLines, lines);
}

TEST_F(OpenListTest, CancellingTheDialogChangesNothing)
{
    openFirstList();
    const QString beforePath = state.openList.path;
    const RecordTable beforeRecords = state.records;
    const ListLineBuffer beforeLines = state.listLines;
    // The host has no file name queued, which stands for a cancelled dialog.
    EXPECT_FALSE(TryOpenList(state, host));
    EXPECT_EQ(state.openList.path, beforePath);
    EXPECT_EQ(state.records, beforeRecords);
    EXPECT_EQ(state.listLines, beforeLines);
    // The first list was opened through another host, so any caption here would come from the
    // cancelled open.
    EXPECT_EQ(host.caption, "");
    EXPECT_TRUE(host.statuses.isEmpty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(OpenListTest, ATextFileWithoutADataFileIsRefusedAndTheOpenListStays)
{
    openFirstList();
    // Fills the table from the records, so that the check further down has a known row to find.
    state.table.fillFromRecords(state.records);
    const auto before = state.openList;
    // A text file alone, with no companion in Data under the name made from it.
    const QString notAList = writeFile("notes/readme.txt", "just text\r\n");
    host.fileNames.push_back(notAList);

    EXPECT_FALSE(TryOpenList(state, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Open A List");
    EXPECT_EQ(host.messages[0].text, "Data file not found. Can not open list.");
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    EXPECT_EQ(host.messages[0].buttons, Buttons::Ok);
    // The caption and the open list still name the list shown, not the refused file.
    EXPECT_EQ(host.caption, "");
    EXPECT_EQ(state.openList.path, before.path);
    EXPECT_EQ(state.openList.dataFileName, before.dataFileName);
    // What was shown before stays.
    EXPECT_EQ(ColumnTexts(state.table), QStringList({"old.mp3"}));
    EXPECT_EQ(state.listLines, QStringList({"old line"}));
    // The refusal comes before the busy state is entered and before anything is loaded.
    EXPECT_EQ(host.maxBusyDepth, 0);
}

TEST_F(OpenListTest, ADamagedDataFileLoadsEveryWholeRecordAndSaysSo)
{
    const QString listPath = writeList("list.txt", records, Settings{}, {"a line"});
    const QString dataPath = state.dataFile("listl.dat");
    // Three whole records followed by the first 9 bytes of a fourth, like a file whose writing was
    // broken off.
    QByteArray bytes = readBytes(dataPath) + EncodeRecord(rec("/x/", "cut.mp3", 5)).left(9);
    writeFile("Data/listl.dat", bytes);
    host.fileNames.push_back(listPath);

    // Damage is a warning, not a failure: the open succeeds with the records that are whole, and
    // the box comes on top of the usual status line.
    EXPECT_TRUE(TryOpenList(state, host));
    EXPECT_EQ(state.records, records);
    EXPECT_EQ(state.table.rowCount(), 3);
    EXPECT_EQ(host.status, "Total: 3 files.  3,073.50 MB.");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Open A List");
    EXPECT_EQ(host.messages[0].icon, Icon::Exclamation);
    EXPECT_TRUE(host.messages[0].text.contains("damaged"));
    EXPECT_EQ(readBytes(dataPath), bytes); // nothing written over it
}

TEST_F(OpenListTest, OtherFailuresEndSilentlyWithTheTableClearedAndNoOldLinesLeft)
{
    // What is wrong with the list in each case. The data file is good in all of them, so the open
    // gets past the check that would refuse it.
    enum class Fault { SettingsMissing, SettingsUnreadable, TextMissing };
    struct Case {
        const char* what;
        Fault fault;
    };
    const Case cases[] = {
        {"settings file missing", Fault::SettingsMissing},
        {"settings file unreadable", Fault::SettingsUnreadable},
        {"list text file missing", Fault::TextMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the companions of the case before, so that a missing file is really missing.
        QDir(state.dataFolder()).removeRecursively();
        openFirstList();
        const Settings settingsBefore = state.settings;
        // The list b.txt has bl.dat and bs.dat as companions, which the faults below go by.
        const QString listPath = writeList("b.txt", records, Settings{}, {"b"});
        switch (c.fault) {
        case Fault::SettingsMissing:
            QFile::remove(state.dataFile("bs.dat"));
            break;
        case Fault::SettingsUnreadable:
            writeFile("Data/bs.dat", "garbage\r\n");
            break;
        case Fault::TextMissing:
            QFile::remove(listPath);
            break;
        }
        host.fileNames.push_back(listPath);
        // No box is shown for these failures, so the reason reaches the caller through this string
        // alone.
        QString failure;
        EXPECT_FALSE(TryOpenList(state, host, &failure));
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_TRUE(host.messages.empty());
        // Unlike a refused list, these failures come after loading has begun: the rows and lines
        // of the first list are gone, and the records are already those of the new one.
        EXPECT_EQ(state.table.rowCount(), 0);
        EXPECT_TRUE(state.listLines.isEmpty());
        EXPECT_EQ(state.records, records); // the record table holds what had been loaded
        EXPECT_EQ(state.settings, settingsBefore);
        EXPECT_EQ(host.busyDepth, 0);
    }
}

TEST_F(OpenListTest, AnOpenThatLeavesTheTableEmptyFailsAsTheFullOpenDoes)
{
    // The empty table's open reads the list text beside the data file: a failure of both is still
    // told as the one-by-one reads tell it.
    struct Case {
        const char* what;
        bool textMissing;
        bool settingsMissing;
        bool dataDamaged;
    };
    const Case cases[] = {
        {"list text file missing", true, false, false},
        {"list text and settings file missing", true, true, false},
        {"list text missing beside a damaged data file", true, false, true},
        {"damaged data file", false, false, true},
        {"settings file missing", false, true, false},
    };
    // Everything about an open that its caller or the user can notice, gathered so that the two
    // ways can be compared field by field.
    struct Outcome {
        bool opened;
        QString failure;
        QStringList messages;
        QStringList statuses;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcomes[2];
        // The full open comes first and is the measure for the other.
        const OpenedTable ways[] = {OpenedTable::SortedRecords, OpenedTable::Empty};
        for (int way = 0; way < 2; ++way) {
            // Both ways start from freshly written files, so the first can't influence the second.
            QDir(state.dataFolder()).removeRecursively();
            const QString listPath = writeList("b.txt", records, Settings{}, {"b"});
            if (c.textMissing)
                QFile::remove(listPath);
            if (c.settingsMissing)
                QFile::remove(state.dataFile("bs.dat"));
            // Two extra bytes, too few for a whole record, make the file damaged and leave its
            // three records readable.
            if (c.dataDamaged)
                writeFile("Data/bl.dat", readBytes(state.dataFile("bl.dat")) + "\x01\x02");
            ScriptedHost one;
            one.fileNames.push_back(listPath);
            Outcome& outcome = outcomes[way];
            outcome.opened = TryOpenList(state, one, &outcome.failure, ways[way]);
            for (const auto& shown : one.messages)
                outcome.messages << shown.text;
            outcome.statuses = one.statuses;
        }
        EXPECT_EQ(outcomes[1].opened, outcomes[0].opened);
        EXPECT_EQ(outcomes[1].failure, outcomes[0].failure);
        // With the text missing beside damaged data there are two things to report, and both ways
        // must show the same boxes in the same order.
        EXPECT_EQ(outcomes[1].messages, outcomes[0].messages);
        EXPECT_EQ(outcomes[1].statuses, outcomes[0].statuses);
        // Damaged data alone doesn't stop an open; a missing text or settings file does.
        EXPECT_EQ(outcomes[1].opened, !c.textMissing && !c.settingsMissing);
        // The reason is filled in exactly when the open fails.
        EXPECT_EQ(outcomes[1].failure.isEmpty(), outcomes[1].opened);
    }
}

TEST_F(OpenListTest, RefreshShowsTheRecordTableAgainInRecordOrder)
{
    host.fileNames.push_back(writeList("list.txt", records, Settings{}, {"line"}));
    ASSERT_TRUE(TryOpenList(state, host));
    // Narrows the table to one row first, so that the refresh has to build it again from the
    // records.
    host.inputs.push_back("gamma");
    SearchList(state, host);
    ASSERT_EQ(state.table.rowCount(), 1);

    state.records.erase(state.records.begin()); // as Delete File leaves it
    // The open and the search have left statuses and yields behind, and the checks below are about
    // the refresh alone.
    host.statuses.clear();
    host.yields = 0;
    RefreshList(state, host);
    // The order is that of the record table without its first entry, and sorting is off so that it
    // stays so. The sizes left add up to 1 + 0.5 = 1.50 MB.
    EXPECT_EQ(ColumnTexts(state.table), QStringList({"Alpha.mp3", "gamma.mp3"}));
    EXPECT_FALSE(state.table.sortingEnabled());
    EXPECT_EQ(host.statuses, QStringList({" Reloading. . .", "Total: 2 files.  1.50 MB."}));
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_EQ(host.maxBusyDepth, 1);
}

TEST_F(OpenListTest, CloseEndsTheListAndRefreshThenShowsNothing)
{
    // Something is put in the batch so that its count of 0 after the close means it was emptied.
    state.pathBatch.add("/music/");
    host.fileNames.push_back(writeList("list.txt", records, Settings{}, {"line"}));
    OpenList(state, host);
    ASSERT_EQ(state.table.rowCount(), 3);

    CloseList(state, host);
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_TRUE(state.records.empty());
    EXPECT_TRUE(state.listLines.isEmpty());
    EXPECT_EQ(state.pathBatch.count(), 0);
    EXPECT_TRUE(state.openList.path.isEmpty());
    // The path is cleared, but the companion names stay.
    EXPECT_EQ(state.openList.dataFileName, "listl.dat");
    EXPECT_EQ(host.status, "");
    EXPECT_EQ(host.caption, "Marrowquill");

    // Nothing comes back after a close: the refresh goes by the record table, which is empty,
    // although the data file is still on disk and still named.
    RefreshList(state, host);
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_EQ(host.status, "Total: 0 files.  0.00 MB.");
}

TEST_F(OpenListTest, RefreshWithNoListOpenShowsAnEmptyTable)
{
    // The table has rows but the record table has none, and the refresh must follow the record
    // table.
    state.table.fillFromRecords(records);
    RefreshList(state, host);
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_EQ(host.status, "Total: 0 files.  0.00 MB.");
}

} // namespace

// Tags asked for while the list opens are read beside it, and only ever shown while the database
// is as it was when they were read.
TEST_F(OpenListTest, TagsReadAsTheListOpensAreTakenOnlyWhileTheDatabaseIsAsItWas)
{
    const QString listPath = writeList("tagged.txt", records, Settings{}, {"a line"});
    // The tag database belongs to the data file, so its path is made from that and not from the
    // text file.
    const QString database =
        ListDatabase::PathForDataFile(state.dataFile(CompanionNamesFor(listPath).dataFileName));
    // Writes a tag entry for the second record, replacing the title stored before. The size in the
    // stamp is the one the record has.
    const auto stored = [&](const char* title, qint64 size) {
        CachedFields cached;
        cached.stamp = {size, 1};
        cached.fields.readable = true;
        cached.fields.title = QString::fromUtf8(title);
        StoreTagCache(*OpenListDatabase(database, ListDatabase::Open::CreateWhenMissing),
                      {{"/music/a/", "Alpha.mp3", cached}});
    };
    stored("Before", 1048576);
    // Has to be set before the open, as that is when the reading ahead is started.
    state.wantsTags = true;
    host.fileNames.push_back(listPath);
    ASSERT_TRUE(TryOpenList(state, host));
    {
        // The tags are kept in a variable because fieldsOf gives a pointer that is used on the
        // next lines.
        const TagCache tags = LoadOpenListTags(state);
        ASSERT_TRUE(tags.fieldsOf(records[1]));
        EXPECT_EQ(tags.fieldsOf(records[1])->title, "Before");
    }

    // Read ahead at the next open, then a tag pass writes the database before they are taken.
    host.fileNames.push_back(listPath);
    ASSERT_TRUE(TryOpenList(state, host));
    // Without this wait the reading ahead might still be under way when the database changes and
    // pick up the new title by itself. The test would then pass without showing that stale tags
    // are thrown away.
    WaitForListTagsAhead();
    stored("After a pass", 1048576);
    // The tags read ahead hold "Before" and the database has changed since, so they must be
    // dropped and the database read again.
    const TagCache tags = LoadOpenListTags(state);
    ASSERT_TRUE(tags.fieldsOf(records[1]));
    EXPECT_EQ(tags.fieldsOf(records[1])->title, "After a pass");
    // A further call has to give the tags again, though nothing has been read ahead for it.
    EXPECT_TRUE(LoadOpenListTags(state).fieldsOf(records[1])) << "and read again when asked again";
}
