/*
 * Checks the two commands that drop records from an open list, by folder or by label, and write
 * the data file and the list text again. A test writes kRecords as the open list, queues one
 * answer and runs a command through its Command entry, then compares what is left on disk, in
 * memory and on show. What both commands share is tested once, in DeleteCommandTest, with the
 * Command as the parameter; what differs is in the tests of DeleteRecordsTest.
 */
#include "core/list/data_file.h"
#include "core/list/list_text.h"
#include "maintenance/delete_by_drive.h"
#include "maintenance/delete_by_label.h"
#include "open_list_fixture.h"
#include "support/qt_printers.h"
#include "support/unwritable_place.h"

#include <QFile>

namespace {

// One command with the texts it must show, so that a single test body serves both. The texts are
// compared exactly, down to the blank that ends the askTitle of kByLabel.
struct Command {
    const char* name;
    void (*run)(AppState&, Host&);
    const char* title;    // of the message boxes
    const char* askTitle; // of the question
    const char* prompt;
    const char* proposed;
};
const Command kByDrive{"by drive",
                       DeleteByDriveLetter,
                       "Delete A Drive",
                       "Delete Drive From List",
                       "Which dive in the list you want to delete? Please include :\\",
                       "C:\\"};
const Command kByLabel{"by label",       DeleteByDiskLabel,          "Delete A Disk",
                       "Delete A Disk ", "Please enter disk label.", "My Disk Label"};

// Sizes above 2^24 bytes, where a single-precision total would be off.
const RecordTable kRecords = {
    {"[128K]", "C Drive", "/c/Music/", "a.mp3", 16777217},
    {{}, "Rock_1", "/media/cd/", "b.mp3", 16777219},
    {{}, "rock_1", "/media/cd/Live/", "c.mp3", 3},
    {{}, "My Disk Label", "/mnt/data/", "d.mp3", 5},
    {{}, "", "/c/Musical/", "e.mp3", 7},
};

class DeleteRecordsTest : public OpenListTest {
protected:
    QStringList names()
    {
        QStringList result;
        // Read from the data file again and not from state.records, so the tests see what was
        // really written.
        for (const CatalogueRecord& record : LoadDataFile(path("Data/listl.dat")).records)
            result << record.FileName;
        return result;
    }
    void run(const Command& command, const QString& answer)
    {
        // One answer is enough, as either command asks a single question.
        host.inputs = {answer};
        command.run(state, host);
    }
};

TEST_F(DeleteRecordsTest, ByDriveTheRecordsUnderTheAnsweredFolderGo)
{
    // The answer is compared with the beginning of a record's folder. "/media/cd/" therefore takes
    // c.mp3 in /media/cd/Live/ along with b.mp3, and "/" takes everything.
    const struct {
        const char* answer;
        QStringList left;
    } cases[] = {
        {"/media/cd/", {"a.mp3", "d.mp3", "e.mp3"}},
        {"/media/cd", {"a.mp3", "d.mp3", "e.mp3"}},                    // the separator is added
        {"/c/Music", {"b.mp3", "c.mp3", "d.mp3", "e.mp3"}},            // not /c/Musical/
        {"/MEDIA/CD/", {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}}, // letter case counts here
        {"/", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        // The list is written anew for each answer, so a case never sees the deletions of the one
        // before.
        writeList(kRecords);
        run(kByDrive, test.answer);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(names(), test.left);
        // Rewritten whatever matched, with a new summary line.
        EXPECT_EQ(listLines().at(listLines().size() - 2).section("  ", 1),
                  "List updated on 12/22/26 6:30:05 PM");
        expectShown(size_t(test.left.size()));
    }
}

TEST_F(DeleteRecordsTest, ByLabelTheWholeLabelMatchesWithCaseIgnored)
{
    // "ROCK_1" removes two records, as Rock_1 and rock_1 both equal it without regard to case.
    const struct {
        const char* answer;
        QStringList left;
    } cases[] = {
        {"ROCK_1", {"a.mp3", "d.mp3", "e.mp3"}},
        {"c drive", {"b.mp3", "c.mp3", "d.mp3", "e.mp3"}},
        {"My Disk Label", {"a.mp3", "b.mp3", "c.mp3", "e.mp3"}},
        {"my disk", {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}}, // no partial match
        {" Rock_1", {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}}, // no trimming
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        writeList(kRecords);
        run(kByLabel, test.answer);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(names(), test.left);
        // The answer is kept as it was typed, also where it matched no record.
        EXPECT_EQ(state.diskLabel, test.answer);
        expectShown(size_t(test.left.size()));
    }
}

TEST_F(DeleteRecordsTest, TheSummaryCountsTheExactSumOfWhatIsLeft)
{
    writeList(kRecords);
    run(kByLabel, "My Disk Label");
    // 2 * 16 MiB + 2 + 3 + 7 bytes: 32.00 MB and not a single-precision sum.
    EXPECT_EQ(listLines().at(listLines().size() - 2), summary(4, "32.00"));
    // The sum is 33554446 bytes, 14 above 32 MiB. Floats of that size are 4 apart, so a float
    // could not hold it, although the line would still say 32.00.
    EXPECT_EQ(TotalSize(state.records), qint64(16777217) + 16777219 + 3 + 7);

    // Every record gone: the frame and a summary of nothing are left.
    run(kByDrive, "/");
    EXPECT_EQ(listLines(), QStringList({"My Music", "", QString(73, '='), summary(0, "0.00"), "The end"}));
    EXPECT_EQ(readBytes(path("Data/listl.dat")), QByteArray());
    EXPECT_EQ(host.status, "Total: 0 files.  0.00 MB.");
}

TEST_F(DeleteRecordsTest, ByFoldersTheBlocksFollowTheRecordOrder)
{
    useSettings([](Settings& s) {
        s.singleList = false;
        s.byFolders = true;
        s.includePath = 0;
        s.includeSize = 0;
        s.includeBitRate = 1; // file type "MP3": no bit rate column
        s.fileType = "MP3";
    });
    writeList(kRecords);
    run(kByLabel, "rock_1");
    // /mnt/data/ stands between the two folders of /c/, as in kRecords: the blocks are not sorted.
    // The sizes are not listed but still counted: 16777217 + 5 + 7 bytes give 16.00 MB.
    EXPECT_EQ(listLines(), QStringList({"My Music", "/c/Music/", QString(73, '='), "a.mp3", "", "/mnt/data/",
                                        QString(73, '='), "d.mp3", "", "/c/Musical/", QString(73, '='),
                                        "e.mp3", "", QString(73, '='), summary(3, "16.00"), "The end"}));
}

// Adds the parameter to the fixture above, so its tests run once for each Command.
class DeleteCommandTest : public DeleteRecordsTest, public ::testing::WithParamInterface<Command> {};

TEST_P(DeleteCommandTest, AsksItsQuestionAndCancelLeavesTheFiles)
{
    const Command& command = GetParam();
    writeList(kRecords);
    const auto before = listBytes(QStringLiteral("list"));
    state.pathBatch.add("/collected/");
    // The scripted host passes an empty answer on as a cancel.
    run(command, "");
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts[1].title, command.askTitle);
    EXPECT_EQ(host.prompts[1].prompt, command.prompt);
    EXPECT_EQ(host.prompts[1].proposed, command.proposed);
    // Cancel leaves the files alone, but the table and the path batch are emptied by then and stay
    // so.
    EXPECT_EQ(listBytes(QStringLiteral("list")), before);
    // Emptied before the question.
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_EQ(state.pathBatch.count(), 0);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_P(DeleteCommandTest, TheChecksStopWithTheirMessagesAndChangeNothing)
{
    const Command& command = GetParam();
    const struct {
        const char* text;
        std::function<void()> make;
    } cases[] = {
        {"Please open or create a list first.", [&] { state.openList.path.clear(); }},
        {"Data File not found. Cannot continue.", [&] { QFile::remove(path("Data/listl.dat")); }},
        {"Header Text not found.", [&] { QFile::remove(path("Header.txt")); }},
        {"Footer Text not found.", [&] { QFile::remove(path("Footer.txt")); }},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.text);
        writeFile("Header.txt", "My Music\r\n");
        writeFile("Footer.txt", "The end\r\n");
        writeList(kRecords);
        const auto before = listBytes(QStringLiteral("list"));
        check.make();
        state.pathBatch.add("/collected/");
        // "/" would remove every record by drive, so a check that failed to stop that command
        // would show in the files.
        run(command, "/");
        expectOneMessage(command.title, check.text);
        if (QFileInfo::exists(path("Data/listl.dat"))) {
            EXPECT_EQ(listBytes(QStringLiteral("list")), before);
        }
        // All five rows and the collected path are still there: the checks come before the
        // emptying that a cancel leaves behind.
        EXPECT_EQ(state.table.rowCount(), 5);
        EXPECT_EQ(state.pathBatch.count(), 1);
        EXPECT_EQ(host.busyDepth, 0);
        state.pathBatch.clear();
        host.messages.clear();
    }
}

TEST_P(DeleteCommandTest, AListThatCannotBeWrittenIsToldAndStaysAsItWas)
{
    const Command& command = GetParam();
    writeList(kRecords);
    const auto before = listBytes(QStringLiteral("list"));
    // Locked only after writeList has written the file and its bytes were read.
    ImmutableFile locked(path("list.txt"));
    if (!locked.available())
        GTEST_SKIP() << locked.why.toStdString();
    // The parameter is a copy of kByDrive or kByLabel, but the copied name points to the same
    // text, so comparing the pointers tells them apart. Either answer matches b.mp3 and c.mp3:
    // without a match the records would be the same with or without the reload.
    run(command, command.name == kByDrive.name ? "/media/" : "rock_1");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, command.title);
    // Only the beginning is compared, as the reason after it depends on the system.
    EXPECT_TRUE(host.messages[0].text.startsWith("The list could not be written: "))
        << host.messages[0].text.toStdString();
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    EXPECT_EQ(listBytes(QStringLiteral("list")), before);
    // The old list is in memory again, for Refresh.
    EXPECT_EQ(state.records, kRecords);
    EXPECT_EQ(host.busyDepth, 0);
}

// The suffix goes by position and must follow the order in Values. The name field would not do, as
// a test name may not contain a blank.
INSTANTIATE_TEST_SUITE_P(Deletes, DeleteCommandTest, ::testing::Values(kByDrive, kByLabel),
                         [](const auto& info) { return info.index == 0 ? "ByDrive" : "ByLabel"; });

} // namespace
