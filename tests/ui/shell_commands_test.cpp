/*
 * Calls the menu and table commands directly with the program state and a scripted host, then
 * checks what each one asked of that host: messages, opened paths, clipboard text or status text.
 * No real shell is involved, so a refusal is played by setting shellOpenResult to false. Commands
 * that work on a row take it from the table's selection, so the tests append records and select a
 * row before the call, and also try the call with nothing selected. The last test goes through the
 * About box instead.
 */
#include "core/command/program_identity.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "ui/about_box.h"
#include "ui/commands/shell_commands.h"
#include "ui/commands/table_commands.h"

#include <QLabel>
#include <QPushButton>

namespace {

class ShellCommandsTest : public ProgramFolderTest {
protected:
    // The test framework builds a new fixture for each test, so nothing recorded here carries over
    // to the next one.
    ScriptedHost host;
};

} // namespace

TEST_F(ShellCommandsTest, ProgramFilesOpenWhenPresentAndAreNeverCreated)
{
    struct Case {
        // The three commands share one signature, so a table of function pointers can run them all
        // through the same steps.
        void (*command)(const AppState&, Host&);
        const char* file;
        const char* title;
        const char* missing;
    };
    const Case cases[] = {{EditHeaderText, "Header.txt", "Edit Header Text", "File not found."},
                          {EditFooterText, "Footer.txt", "Edit Footer Text", "File not found."},
                          {ShowReadme, "Readme.txt", "Marrowquill Help", "Readme.txt not found."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Hides the fixture's host so that each case starts with no messages; the counts of 1 and
        // 2 below depend on it.
        ScriptedHost host;
        c.command(state, host);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(host.messages[0].text, QString::fromLatin1(c.missing));
        EXPECT_EQ(host.messages[0].icon, Icon::Stop);
        EXPECT_EQ(host.messages[0].buttons, Buttons::Ok);
        EXPECT_TRUE(host.opened.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(c.file))));

        // A folder of that name is no file to edit either.
        makeFolder(QString::fromLatin1(c.file));
        c.command(state, host);
        EXPECT_EQ(host.messages.size(), 2u);
        // The folder has to go before a file of the same name can be written in its place.
        QDir(path(QString::fromLatin1(c.file))).removeRecursively();

        const QString file = writeFile(QString::fromLatin1(c.file), "text\r\n");
        host.shellOpenResult = false; // a refusal of the shell is not reported
        c.command(state, host);
        EXPECT_EQ(host.opened, QStringList({file}));
        // Still the two earlier messages: opening the file added none, although the shell returned
        // false.
        EXPECT_EQ(host.messages.size(), 2u);
    }
}

TEST_F(ShellCommandsTest, HomepageIsHandedToTheShellUnchecked)
{
    host.shellOpenResult = false;
    OpenHomepage(host);
    EXPECT_EQ(host.opened, QStringList({HomepageUrl()}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ShellCommandsTest, CopyFileNamePutsTheBareNameOnly)
{
    // Nothing is selected yet: the clipboard text is empty and no message is shown.
    CopyFileName(state, host);
    EXPECT_EQ(host.clipboard, "");
    state.table.appendRecord({{}, {}, QStringLiteral("C:\\Music\\"), QStringLiteral("a.mp3"), 10});
    state.table.setSelectedRow(0);
    CopyFileName(state, host);
    EXPECT_EQ(host.clipboard, "a.mp3");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ShellCommandsTest, RowClickTextAndNothingWithoutASelection)
{
    RowClick(state, host);
    // The list of statuses is checked, not just the last text, so even writing an empty status
    // would fail.
    EXPECT_TRUE(host.statuses.isEmpty());
    state.table.appendRecord({QStringLiteral("[128K]"), QStringLiteral("Disk 1"),
                              QStringLiteral("C:\\Music\\"), QStringLiteral("a.mp3"), 4096});
    state.table.setSelectedRow(0);
    RowClick(state, host);
    // The folder already ends in its separator, so the name follows directly; then come the size
    // in bytes and the bit rate. The label "Disk 1" is not shown.
    EXPECT_EQ(host.status, "C:\\Music\\a.mp3  4096 bytes  [128K]");
}

TEST_F(ShellCommandsTest, LaunchHandsTheFullPathOrSaysTheFileIsMissing)
{
    // With no row selected this gives the first of the two messages counted below.
    LaunchFile(state, host);
    state.table.appendRecord({{}, {}, QStringLiteral("/music/"), QStringLiteral("a.mp3"), 1});
    state.table.appendBlank();
    state.table.setSelectedRow(1);
    LaunchFile(state, host); // a blank separator row names no file
    state.table.setSelectedRow(0);
    LaunchFile(state, host);
    // The test makes no file at /music/a.mp3, yet the path reaches the shell: three calls give one
    // opening and two messages.
    EXPECT_EQ(host.opened, QStringList({"/music/a.mp3"}));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].title, "Launch File");
    EXPECT_EQ(host.messages[1].text, "An error occured. Please make sure file exists on path.");
}

TEST_F(ShellCommandsTest, ColumnClickAlternatesOnTheRememberedColumnAndStartsAscendingElsewhere)
{
    CatalogueTable& table = state.table;
    // Ascending order with column 0 remembered makes the first click on column 1 count as a
    // repeat, so it turns to descending.
    table.setSortOrder(Qt::AscendingOrder);
    int remembered = 0;
    struct Step {
        int clicked; // 1-based
        Qt::SortOrder expected;
    };
    // A repeat flips the order and a change of column resets it. The third click leaves column 1
    // descending, yet 3 starts ascending; going from 2 to 5 stays ascending, so a change does not
    // simply flip.
    const Step steps[] = {{1, Qt::DescendingOrder}, {1, Qt::AscendingOrder},  {1, Qt::DescendingOrder},
                          {3, Qt::AscendingOrder},  {3, Qt::DescendingOrder}, {2, Qt::AscendingOrder},
                          {5, Qt::AscendingOrder}};
    for (const Step& step : steps) {
        // Clicks count columns from 1, while the table and the remembered value count from 0. The
        // call updates remembered, which the next step then compares with.
        ColumnClick(table, remembered, step.clicked);
        EXPECT_EQ(table.sortColumn(), step.clicked - 1);
        EXPECT_EQ(table.sortOrder(), step.expected) << "click on " << step.clicked;
        EXPECT_TRUE(table.sortingEnabled());
        EXPECT_EQ(remembered, step.clicked - 1);
    }
}

TEST_F(ShellCommandsTest, SystemInfoWithoutARegistrySaysItIsUnavailable)
{
#ifdef _WIN32
    // GTEST_SKIP leaves the test at once, so nothing below runs on Windows.
    GTEST_SKIP() << "the registry decides on Windows";
#endif
    AboutBox box(host);
    box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Marrowquill");
    EXPECT_EQ(host.messages[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(host.messages[0].icon, Icon::None);
    EXPECT_EQ(host.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(box.windowTitle(), "About Marrowquill");
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), "Version 1.0.0");
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), "Marrowquill");

    // Emitting the label's signal stands in for a click on the link; the box passes the address to
    // the host.
    emit box.findChild<QLabel*>(QStringLiteral("Label1"))->linkActivated(HomepageUrl());
    EXPECT_EQ(host.opened, QStringList({HomepageUrl()}));
}
