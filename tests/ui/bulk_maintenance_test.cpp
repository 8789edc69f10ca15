/*
 * Runs each command twice, once by menu item and once by shortcut, against a freshly made list.
 * The command takes its answers from the scripted host and calls yield while it works, which gives
 * the test a moment to look at the window in its busy state. Once the command returns, the table,
 * status line, pointer and actions are checked.
 */
#include "main_window_fixture.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

// Update, Add Disk and the two bulk deletes on the real main window, from their Tools menu items
// and their shortcuts.
class CheckingHost : public AnsweringHost {
public:
    // The check runs inside the command's own call, so it sees the window before the command has
    // finished.
    void yield() override
    {
        if (atYield)
            atYield();
        AnsweringHost::yield();
    }
    std::function<void()> atYield;
};

struct Command {
    const char* action;
    QKeySequence key;
    bool diskFirst; // Add Disk runs first
    QStringList answers;
    QStringList names; // the table's Name column afterwards, in Name order
    const char* status;
};

class BulkMaintenanceTest : public MainWindowFixture<CheckingHost>,
                            public ::testing::WithParamInterface<std::tuple<Command, bool>> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        createList(); // A.mp3, b.mp3 and sub/c.MP3 below music
        writeFile(QStringLiteral("disk/d.mp3"), QByteArray(4000, 'd'));
        writeFile(QStringLiteral("music/e.mp3"), "new since the list was made"); // for Update only
        const QString fixed = path(QStringLiteral("music")) + QDir::separator();
        const QString cd = path(QStringLiteral("disk")) + QDir::separator();
        // Captured by value, because the two path strings are locals of SetUp and the function is
        // called after it returns.
        state.volumes = [=] { return VolumeTable{{cd, DriveType::CdRom}, {fixed, DriveType::Fixed}}; };
        // Drops what making the list reported, so that the test can require that the command
        // itself shows no message.
        host.script.messages.clear();
        // The simulated shortcut needs an active window to reach its action.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

TEST_P(BulkMaintenanceTest, RunsFromItsMenuItemOrShortcutAndShowsItsResult)
{
    const auto& [command, byKey] = GetParam();
    SCOPED_TRACE(std::string(command.action) + (byKey ? " by key" : " by menu item"));
    QAction* item = action(command.action);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_TRUE(window->findChild<QMenu*>(QStringLiteral("mnuTools"))->actions().contains(item));
    EXPECT_EQ(item->shortcut(), command.key);
    if (command.diskFirst) {
        host.script.inputs = {path("disk"), "Disk One"};
        action("mnuAddDisk")->trigger();
        // The three files of the list and d.mp3 from the disk folder.
        ASSERT_EQ(state.table.rowCount(), 4);
    }
    // "@" stands for the program folder.
    for (const QString& answer : command.answers)
        host.script.inputs.push_back(answer.startsWith('@') ? path(answer.mid(1)) : answer);

    // While the command runs, the other commands over the list are greyed and the pointer is busy.
    bool checked = false;
    // Refers to locals of this test, so it is taken off the host again as soon as the command is
    // over.
    host.atYield = [&] {
        checked = true;
        for (const char* other :
             {"mnuMake", "mnuUpdate", "mnuAddDisk", "mnuDeleteDrive", "mnuDeleteDisk", "mnuLoad"})
            EXPECT_FALSE(action(other)->isEnabled()) << other;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    };
    // Each shortcut is a single chord: Shift+F5 splits into the key F5 and the Shift modifier.
    if (byKey)
        QTest::keyClick(window.get(), command.key[0].key(), command.key[0].keyboardModifiers());
    else
        item->trigger();
    host.atYield = nullptr;
    // Without a yield the checks above would never have run, and the test would pass without
    // making them.
    EXPECT_TRUE(checked);

    EXPECT_TRUE(host.script.messages.empty());
    EXPECT_EQ(column(CatalogueTable::NameColumn), command.names);
    EXPECT_EQ(status(), QString::fromLatin1(command.status));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(action("mnuMake")->isEnabled());
}

// The disk is added as "Disk One" and deleted as "disk one", so the last case also covers a name
// typed in another case.
const Command kCommands[] = {
    {"mnuUpdate",
     QKeySequence(Qt::SHIFT | Qt::Key_F5),
     false,
     {},
     {"A.mp3", "b.mp3", "c.MP3", "e.mp3"},
     "Total: 4 files.  0.00 MB."},
    {"mnuAddDisk",
     QKeySequence(Qt::SHIFT | Qt::Key_F6),
     false,
     {"@disk", "Disk One"},
     {"A.mp3", "b.mp3", "c.MP3", "d.mp3"},
     "Total: 4 files.  0.01 MB."},
    {"mnuDeleteDrive",
     QKeySequence(Qt::SHIFT | Qt::Key_F7),
     false,
     {"@music/sub"},
     {"A.mp3", "b.mp3"},
     "Total: 2 files.  0.00 MB."},
    {"mnuDeleteDisk",
     QKeySequence(Qt::SHIFT | Qt::Key_F8),
     true,
     {"disk one"},
     {"A.mp3", "b.mp3", "c.MP3"},
     "Total: 3 files.  0.00 MB."},
};

// Four commands, each with byKey false and true, make eight tests.
INSTANTIATE_TEST_SUITE_P(Commands, BulkMaintenanceTest,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::Bool()));

} // namespace
