/*
 * Runs commands that read or rewrite a list while a second lock holder stands in for another
 * program. The fixture opens a small list with short waits, and each parameterized case queues its
 * answers in the scripted host and runs one command. The first suite takes the write hold before
 * the command starts, so the command has to wait, give up and report the list as in use. The
 * second suite takes no hold but replaces the data file after it was opened, so the edit has to be
 * refused as out of date. Both compare the files' bytes before and after, and look at the last
 * message shown.
 */
#include "building/create_list.h"
#include "core/command/list_hold.h"
#include "core/command/path_batch.h"
#include "core/list/data_file.h"
#include "maintenance/delete_by_label.h"
#include "maintenance/file_delete.h"
#include "maintenance/rename_file.h"
#include "maintenance/save_copy.h"
#include "maintenance/update_hard_drives.h"
#include "open_list_fixture.h"
#include "support/qt_printers.h"
#include "support/written_data_file.h"
#include "viewing/open_list.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The music list open in the window while another program holds it for writing.
class ListHeldElsewhereTest : public OpenListTest {
public:
    using ProgramFolderTest::state;
    void SetUp() override
    {
        OpenListTest::SetUp();
        openList({musicFile(QStringLiteral("a.mp3"), 3), musicFile(QStringLiteral("b.mp3"), 4)},
                 {"My music", music() + "a.mp3     3", music() + "b.mp3     4"});
        // The other holder does not let go while a command runs, so every held case waits in vain.
        // A short patience keeps that wait brief, and the much shorter poll interval leaves room
        // for several tries within it.
        state.listLocks->patience = 60ms;
        state.listLocks->pollInterval = 2ms;
        // Opening the list above may already have raised the maximum; from zero, it shows the
        // command's own use of the busy pointer.
        host.maxBusyDepth = 0;
    }
    // The assertion inside ends only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void holdElsewhere(const struct OpenList& list)
    {
        // Kept in a member, so that the result outlives this call and lasts through the command
        // under test.
        other = otherProgram->hold(OwnFilesOf(state, list), ListUse::Write);
        ASSERT_EQ(other.outcome, ListHoldResult::Outcome::Held);
    }
    QString busyText(const QString& list) const
    {
        return QStringLiteral(
                   "The list %1 is in use by another program. Nothing was changed; please try again "
                   "when the other program is done with it.")
            .arg(list);
    }
    // A list's files and the music folder, to show that nothing changed.
    std::pair<ListBytes, ListBytes> everything() const
    {
        return {listBytes(QStringLiteral("music")), listBytes(QStringLiteral("list"))};
    }

    // A separate object from state.listLocks, so that its hold counts as someone else's. Members
    // are destroyed in reverse order, so the hold result below goes before the locks it came from.
    std::shared_ptr<ListLocks> otherProgram = std::make_shared<ListLocks>();
    ListHoldResult other;
};

struct HeldCase {
    const char* name;
    const char* title;
    bool defaultList; // the command works on list.txt, not on the open list
    std::function<void(ListHeldElsewhereTest&)> run;
};

class ListHeldCommandTest : public ListHeldElsewhereTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ListHeldCommandTest, WaitsWithTheBusyPointerThenSaysTheListIsInUseAndChangesNothing)
{
    const HeldCase command = GetParam();
    // Copied before the command runs, so the expected text names the list that was held even if
    // the command changes state.openList.
    const struct OpenList list = command.defaultList ? DefaultList(state) : state.openList;
    ASSERT_NO_FATAL_FAILURE(holdElsewhere(list));
    // Taken after the hold is in place, so that nothing the hold itself may write counts as a
    // change by the command.
    const auto before = everything();
    // Queued before the case runs, so that a case needing other answers can replace them, as
    // RenameFile does with a single Yes.
    host.answers = {Answer::Ok, Answer::Ok};
    command.run(*this);

    EXPECT_TRUE(host.statuses.contains(QStringLiteral("Waiting for the list…")))
        << host.statuses.join('|').toStdString();
    // A maximum of at least 1 with a final depth of 0 shows that the busy pointer was put up and
    // taken down again, also on the path that gives up.
    EXPECT_GE(host.maxBusyDepth, 1);
    EXPECT_EQ(host.busyDepth, 0);
    ASSERT_FALSE(host.messages.empty());
    // The last message is the one that counts, since a command may ask its own question first.
    const auto& told = host.messages.back();
    EXPECT_EQ(told.title, QString::fromLatin1(command.title));
    EXPECT_EQ(told.text, busyText(list.path));
    EXPECT_EQ(told.icon, Icon::Stop);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(QFileInfo::exists(path("music/a.mp3")));

    // The command that stopped holds nothing.
    EXPECT_FALSE(state.listLocks->holds(state.dataFile(list.dataFileName)));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ListHeldCommandTest,
    ::testing::Values(HeldCase{"Open", "Open A List", false,
                               [](ListHeldElsewhereTest& t) {
                                   t.host.fileNames.push_back(t.state.openList.path);
                                   EXPECT_FALSE(TryOpenList(t.state, t.host));
                               }},
                      HeldCase{"Update", "Update File List", false,
                               [](ListHeldElsewhereTest& t) { UpdateHardDrives(t.state, t.host); }},
                      HeldCase{"DeleteByLabel", "Delete A Disk", false,
                               [](ListHeldElsewhereTest& t) {
                                   t.host.inputs.push_back(QStringLiteral("x"));
                                   DeleteByDiskLabel(t.state, t.host);
                               }},
                      HeldCase{"DeleteFile", "Delete File", false,
                               [](ListHeldElsewhereTest& t) {
                                   t.select(QStringLiteral("a.mp3"));
                                   FileDelete(t.state, t.host);
                               }},
                      HeldCase{"RenameFile", "Rename File", false,
                               [](ListHeldElsewhereTest& t) {
                                   t.select(QStringLiteral("a.mp3"));
                                   t.host.answers = {Answer::Yes};
                                   t.host.inputs.push_back(QStringLiteral("c.mp3"));
                                   RenameFile(t.state, t.host);
                               }},
                      HeldCase{"SaveACopy", "Save A Copy As", false,
                               [](ListHeldElsewhereTest& t) {
                                   t.host.fileNames = {t.path(QStringLiteral("copy.txt"))};
                                   SaveCopyAs(t.state, t.host);
                                   // The comparison of everything() covers the music folder and
                                   // the list's files, so a copy left behind has to be looked for
                                   // here.
                                   EXPECT_FALSE(QFileInfo::exists(t.path(QStringLiteral("copy.txt"))));
                               }},
                      HeldCase{"CreateList", "Create List", true,
                               [](ListHeldElsewhereTest& t) {
                                   t.state.pathBatch.add(PathBatchEntry(t.path(QStringLiteral("music"))));
                                   CreateList(t.state, t.host);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's table was read before another program rewrote the list: an edit written back whole
// would bring the other program's change back out.
struct ChangedCase {
    const char* name;
    const char* title;
    std::function<void(ListHeldElsewhereTest&)> run;
};

class ListChangedElsewhereTest : public ListHeldElsewhereTest,
                                 public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ListChangedElsewhereTest, AnEditOfTheTableIsRefusedAndTheFileStays)
{
    const ChangedCase command = GetParam();
    // Another program's rewrite of the same list: another data file in its place.
    WriteDataFile(state.openDataFilePath(), {musicFile(QStringLiteral("a.mp3"), 3, false)});
    // Taken after the other program's rewrite, so equality at the end means that its version, with
    // one record instead of two, is still in place.
    const auto before = everything();
    select(QStringLiteral("a.mp3"));
    host.answers = {Answer::Ok, Answer::Yes};
    host.inputs.push_back(QStringLiteral("c.mp3"));
    command.run(*this);

    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().title, QString::fromLatin1(command.title));
    EXPECT_EQ(
        host.messages.back().text,
        QStringLiteral("The list %1 has been changed by another program since it was opened. Nothing was "
                       "changed; please open it again.")
            .arg(state.openList.path));
    EXPECT_EQ(everything(), before);
    // Neither edit may reach the music file: a delete would remove a.mp3, and a rename would also
    // leave c.mp3.
    EXPECT_TRUE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_FALSE(QFileInfo::exists(path("music/c.mp3")));
}

INSTANTIATE_TEST_SUITE_P(Edits, ListChangedElsewhereTest,
                         ::testing::Values(ChangedCase{"DeleteFile", "Delete File",
                                                       [](ListHeldElsewhereTest& t) {
                                                           FileDelete(t.state, t.host);
                                                       }},
                                           ChangedCase{"RenameFile", "Rename File",
                                                       [](ListHeldElsewhereTest& t) {
                                                           // Replaces the queued Ok and Yes, so that the first
                                                           // question of the rename is answered with Yes.
                                                           t.host.answers = {Answer::Yes};
                                                           RenameFile(t.state, t.host);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
