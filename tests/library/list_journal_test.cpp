/*
 * Tests how two record tables become a list of file changes, and how that list is journalled
 * together with the files it describes. CompareRecords finds the changes, SortChanges gives them a
 * fixed order, and EncodeChanges and DecodeChanges carry them as bytes. The journal tests write a
 * data file and a list text file through CommitJournalled, which also keeps the previous pair as
 * an undo backup or drops it. They then read entries, disks and backup files back through a newly
 * opened journal.
 */
#include "core/files/buffered_save_file.h"
#include "core/files/commit_record.h"
#include "library/file_changes.h"
#include "library/list_journal.h"
#include "platform/failure.h"
#include "support/program_folder_fixture.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Leaves the first member at its default, so cases differ only in label, folder, name and size.
CatalogueRecord Record(const char* label, const char* directory, const char* name, qint64 size)
{
    return {{}, QString::fromUtf8(label), QString::fromUtf8(directory), QString::fromUtf8(name), size};
}

struct CompareCase {
    const char* what;
    RecordTable leaving;
    RecordTable entering;
    // Written in the order SortChanges gives. The last two members of a change are the old and the
    // new size: an added file has no old one, a removed file no new one, and a changed file has
    // both.
    std::vector<FileChange> expected;
};

class CompareRecordsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareRecordsTest, TellsAddedRemovedAndChangedInPathOrder)
{
    const CompareCase& c = GetParam();
    std::vector<FileChange> changes = CompareRecords(c.leaving, c.entering);
    // The result is sorted before the comparison, so these cases do not depend on the order
    // CompareRecords itself returns.
    SortChanges(changes);
    EXPECT_EQ(changes, c.expected);
}

// Folder and name identify a file, and a label alone makes no change. The label still decides
// between two records of one path: with X and Y leaving and X entering, X pairs with X and Y is
// the one removed. In the third case a and d match, b has no partner before, c goes from 3 to 30
// and z has no partner after, which gives one change of each kind.
const CompareCase kCompareCases[] = {
    {"a rescan that finds the same files",
     {Record("D", "/m/", "a", 1), Record("D", "/m/", "b", 2)},
     {Record("D", "/m/", "a", 1), Record("D", "/m/", "b", 2)},
     {}},
    {"a label stamped anew is no change of the file",
     {Record("", "/m/", "a", 1)},
     {Record("/m Drive", "/m/", "a", 1)},
     {}},
    {"one file new in the middle, one gone at the end, one grown",
     {Record("D", "/m/", "a", 1), Record("D", "/m/", "c", 3), Record("D", "/m/", "d", 4),
      Record("D", "/m/", "z", 9)},
     {Record("D", "/m/", "a", 1), Record("D", "/m/", "b", 2), Record("D", "/m/", "c", 30),
      Record("D", "/m/", "d", 4)},
     {{ChangeKind::Added, "D", "/m/", "b", std::nullopt, 2},
      {ChangeKind::Changed, "D", "/m/", "c", 3, 30},
      {ChangeKind::Removed, "D", "/m/", "z", 9, std::nullopt}}},
    {"records in another order match all the same",
     {Record("D", "/m/", "a", 1), Record("D", "/n/", "b", 2)},
     {Record("D", "/n/", "b", 2), Record("D", "/m/", "a", 1)},
     {}},
    {"a path twice (a disk added twice) loses one copy",
     {Record("X", "/cd/", "a", 1), Record("Y", "/cd/", "a", 1)},
     {Record("X", "/cd/", "a", 1)},
     {{ChangeKind::Removed, "Y", "/cd/", "a", 1, std::nullopt}}},
    {"a new list over nothing adds every file",
     {},
     {Record("", "/b/", "2", 2), Record("", "/a/", "1", 1)},
     {{ChangeKind::Added, "", "/a/", "1", std::nullopt, 1},
      {ChangeKind::Added, "", "/b/", "2", std::nullopt, 2}}},
};

// The index serves as the test name because the descriptions hold spaces and punctuation, which
// GoogleTest does not accept in names. Moving a case therefore renames its test.
INSTANTIATE_TEST_SUITE_P(Cases, CompareRecordsTest, ::testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::to_string(info.index); });

// A long rescan with files new, gone and grown here and there, near each other and far apart, also
// next to each other: exactly those are told, however the two sides fall out of step.
TEST(FileChangesTest, ARescanOutOfStepTellsExactlyItsDifferences)
{
    RecordTable before;
    // Ten files go to a folder, so t0 to t9 lie in /m/0/ and t399 in /m/39/. Each size equals the
    // index, which lets the expected sizes below be written from i alone.
    for (int i = 0; i < 400; ++i)
        before.push_back({{}, "D", QStringLiteral("/m/%1/").arg(i / 10), QStringLiteral("t%1").arg(i), i});
    RecordTable after;
    std::vector<FileChange> expected;
    for (int i = 0; i < 400; ++i) {
        const CatalogueRecord& record = before[size_t(i)];
        // The first rule takes 5, 42, 79 and so on; with 6 and 7 added, three neighbours vanish at
        // once.
        if (i % 37 == 5 || i == 6 || i == 7) { // gone, two of them next to another gone one
            expected.push_back(
                {ChangeKind::Removed, "D", record.Directory, record.FileName, i, std::nullopt});
            // A gone file must take no part in the additions and growth below, or the expected
            // list would contradict itself.
            continue;
        }
        // The new file goes in ahead of the record it is named after. At i = 0 the table even
        // starts with one, and t265+ comes right after the gone t264, so a removal and an addition
        // meet.
        if (i % 53 == 0 || i == 300 || i == 301 || i == 302) { // new files before it, a run of them too
            after.push_back({{}, "D", record.Directory, record.FileName + "+", 1});
            expected.push_back(
                {ChangeKind::Added, "D", record.Directory, record.FileName + "+", std::nullopt, 1});
        }
        CatalogueRecord kept = record;
        // Index 3 grows from 3 to 1003. Index 372 grows directly after the added t371+, so a
        // change also has to be found just past a shift.
        if (i % 41 == 3) {
            kept.Size += 1000;
            expected.push_back({ChangeKind::Changed, "D", record.Directory, record.FileName, i, i + 1000});
        }
        after.push_back(kept);
    }
    std::vector<FileChange> changes = CompareRecords(before, after);
    SortChanges(changes);
    // The expected changes were gathered in index order, where folder 10 follows folder 9, so they
    // need the same sorting as the result.
    SortChanges(expected);
    EXPECT_EQ(changes, expected);
}

TEST(FileChangesTest, EncodedChangesComeBackWholeWithStrayBytes)
{
    const QString stray = QString::fromUtf8("caf\xc3\xa9 ") + QChar(0xDCE9); // the lone byte E9
    // 5 << 32 does not fit in 32 bits and its lower half is zero, so a shortened size would come
    // back as 0. The new size 0 must also stay distinct from no size. The tab and the newline show
    // that neither can serve as a separator in the encoding.
    const std::vector<FileChange> changes = {
        {ChangeKind::Added, "Disk", "/m/", stray, std::nullopt, 5},
        {ChangeKind::Changed, "Disk", "/m/", "b", qint64(5) << 32, 0},
        {ChangeKind::Removed, "Other", "/n/\t/", "c\nd", 7, std::nullopt},
    };
    EXPECT_EQ(DecodeChanges(EncodeChanges(changes)), changes);
    EXPECT_TRUE(DecodeChanges(EncodeChanges({})).empty());
    // Foreign bytes must throw and not decode to an empty list, which is a valid result of its
    // own.
    EXPECT_THROW(DecodeChanges(QByteArray("not a journal")), CommandFailure);
}

class ListJournalTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        makeFolder(QStringLiteral("Data"));
        // The data file lies in Data and the list text one folder up. The journal and the backup
        // are both found from this pair.
        pair = {path("Data/listl.dat"), path("list.txt")};
    }
    // A change of the pair to these bytes, journalled; `afterFinish` runs once the files are whole.
    void change(const QByteArray& data, const QByteArray& list, const ListChange& what,
                BackupStep backup = BackupStep::KeepOldPair)
    {
        // Both new contents are handed over unfinished, and CommitJournalled puts them in place. A
        // CommandFailure from it passes through to the caller, which the failed commit test needs.
        BufferedSaveFile dataFile(pair.dataFilePath);
        BufferedSaveFile listFile(pair.listPath);
        dataFile.write(data);
        listFile.write(list);
        // Each change opens its own connection, so what the tests read back has outlived the one
        // that wrote it.
        const auto db = OpenListJournal(pair);
        CommitJournalled(db.get(), pair, {&dataFile, &listFile}, CommitRecordPath(pair.dataFilePath), what,
                         QDateTime(QDate(2026, 5, 1), QTime(9, 30)), backup);
    }
    ListPair pair;
};

TEST_F(ListJournalTest, EntriesAndDisksAreKeptNewestFirstAndTheOldPairBacksUp)
{
    // The inner braces hold the uuid, the label, the file system, the capacity and the free space;
    // the disk checks below read 1000 and 400 back from there.
    const ScannedDisk usb{"/media/usb/", "Stick", {"U-1", "Stick", "vfat", 1000, 400}};
    change("one", "list one",
           {"create", {usb}, {{ChangeKind::Added, "Stick", "/media/usb/", "a", std::nullopt, 3}}});
    EXPECT_FALSE(UndoBackupOf(pair).exists()) << "nothing to undo before the first list";
    change("two", "list two",
           {"delete-file", {}, {{ChangeKind::Removed, "Stick", "/media/usb/", "a", 3, std::nullopt}}});
    EXPECT_TRUE(UndoBackupOf(pair).exists());
    // The backup is the pair as it stood before the last change, so after "two" it holds "one".
    EXPECT_EQ(readBytes(UndoBackupOf(pair).dataFilePath), "one");
    EXPECT_EQ(readBytes(UndoBackupOf(pair).listPath), "list one");

    const auto db = OpenExistingListJournal(pair);
    ASSERT_TRUE(db);
    // Entries are counted back from the newest: 1 is the delete, 2 the create, and 3 is empty
    // because only two changes were made.
    const auto last = ReadJournalEntry(*db, 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->command, "delete-file");
    EXPECT_EQ(last->at, "2026-05-01T09:30:00");
    EXPECT_EQ(last->changes.size(), 1u);
    EXPECT_EQ(ReadJournalEntry(*db, 2)->command, "create");
    EXPECT_FALSE(ReadJournalEntry(*db, 3));
    // Ten is an upper limit, and two entries are all there are. Newest comes first here too, so
    // index 1 is the create with its one disk and one added file.
    const auto summaries = ReadJournalSummaries(*db, 10);
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[1].disks.size(), 1u);
    EXPECT_EQ(summaries[1].disks[0].added, 1);

    const auto disks = ReadKnownDisks(*db);
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].label, "Stick");
    EXPECT_EQ(disks[0].uuid, "U-1");
    EXPECT_EQ(disks[0].capacity, 1000);
    EXPECT_EQ(disks[0].free, 400);
    EXPECT_TRUE(SetDiskNote(*db, disks[0].id, "blue"));
    // An id that matches no row reports false, so a caller can tell that no note was saved.
    EXPECT_FALSE(SetDiskNote(*db, disks[0].id + 100, "none"));

    // A scan of the same disk refreshes its row and keeps the note the user typed.
    const ScannedDisk again{"/media/usb/", "Stick", {"U-1", "Stick", "vfat", 1000, 100}};
    change("three", "list three", {"update", {again}, {}});
    // The temporary journal lives until the end of this statement, so it is still open while the
    // disks are read.
    const auto refreshed = ReadKnownDisks(*OpenExistingListJournal(pair));
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0].free, 100);
    EXPECT_EQ(refreshed[0].note, "blue");

    // An undo's own change drops the backup: nothing more to undo.
    change("two", "list two", {"undo", {}, {}}, BackupStep::Drop);
    // The third change had left the pair "two" as the backup, so there was one to drop.
    EXPECT_FALSE(UndoBackupOf(pair).exists());
}

TEST_F(ListJournalTest, AFailedCommitJournalsNothingAndKeepsTheLastBackup)
{
    // Two changes are needed so that a backup exists: it holds "one", and would hold "two" had the
    // failing third change replaced it.
    change("one", "list one", {"create", {}, {}});
    change("two", "list two", {"update", {}, {}});
    // A list text file that cannot be replaced: a folder in its place.
    QFile::remove(pair.listPath);
    // The folder inside makes list.txt a folder that is not empty, which a file cannot simply
    // replace.
    makeFolder(QStringLiteral("list.txt/inside"));
    EXPECT_THROW(change("three", "list three", {"delete-label", {}, {}}), CommandFailure);
    const auto db = OpenExistingListJournal(pair);
    EXPECT_EQ(ReadJournalEntry(*db, 1)->command, "update");
    EXPECT_EQ(readBytes(UndoBackupOf(pair).dataFilePath), "one");
    // The exact listing, hidden files included, shows that the failed commit left neither a commit
    // record nor a half-written file in Data. Both halves of the backup lie here, although
    // list.txt itself does not.
    EXPECT_EQ(QDir(path("Data")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"list.sqlite", "list.undo.dat", "list.undo.txt", "listl.dat"}));
}

} // namespace
