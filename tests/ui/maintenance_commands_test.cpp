/*
 * Runs delete, rename and save-a-copy on a real main window with a scripted host, and checks the
 * files on disk, the table and the status text together. Each test is repeated for every way of
 * starting a command. SetUp builds a list of two files, a test queues the answers its command will
 * ask for, and start() then sets the command off by menu, toolbar or key. The result has to be the
 * same each time.
 */
#include "answering_host.h"
#include "core/command/start_up.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/table_texts.h"
#include "ui/main_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Delete Selected Item, Rename Selected Item and Save A Copy As on the real main window, started
// each way a user can start them.
enum class Way { MenuItem, ToolbarButton, Key };

// Names the way in the failure trace, since the test bodies are the same for all of them.
const char* WayName(Way way)
{
    switch (way) {
    case Way::MenuItem:
        return "menu item";
    case Way::ToolbarButton:
        return "toolbar button";
    case Way::Key:
        return "key";
    }
    return "";
}

class MaintenanceCommandsTest : public ProgramFolderTest, public ::testing::WithParamInterface<Way> {
protected:
    // The order is needed: the state is started up before the window is built on it, and the
    // folder is queued before the click on cmdAdd that asks for it.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartUp(state);
        window = std::make_unique<MainWindow>(state, host);
        window->show();
        writeFile(QStringLiteral("Header.txt"), "My music\r\n");
        writeFile(QStringLiteral("Footer.txt"), "The end\r\n");
        writeFile(QStringLiteral("music/b.mp3"), QByteArray(300, 'b'));
        writeFile(QStringLiteral("music/a.mp3"), QByteArray(20, 'a'));
        host.script.folders.push_back(path(QStringLiteral("music")));
        window->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
        window->action(QStringLiteral("mnuMake"))->trigger();
        // The tests click rows by number and rely on a.mp3 in row 0 and b.mp3 in row 1. A failure
        // here is fatal, and googletest then skips the test body.
        ASSERT_EQ(ColumnTexts(state.table), (QStringList{"a.mp3", "b.mp3"}));
        // Lets the tests count only the messages of their own command.
        host.script.messages.clear();
    }

    QTableView* table() const { return window->findChild<QTableView*>(QStringLiteral("LV")); }
    void clickRow(int row)
    {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(table()->model()->index(row, 1)).center());
    }
    // Starts the command of `action` the way under test; `key` is its shortcut, pressed on `target`.
    void start(const char* name, QKeySequence key, QWidget* target)
    {
        QAction* item = window->action(QString::fromLatin1(name));
        // A fatal check in here leaves only start(); the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(item->isEnabled());
        switch (GetParam()) {
        case Way::MenuItem: {
            const QMenu* menu = qobject_cast<QMenu*>(item->parent());
            ASSERT_TRUE(menu);
            ASSERT_TRUE(menu->actions().contains(item));
            // Triggers the action without opening the menu; the checks above have shown that it
            // hangs in one.
            item->trigger();
            break;
        }
        case Way::ToolbarButton: {
            // Finds the button through the same action, so menu and toolbar must share it.
            auto* button = qobject_cast<QToolButton*>(
                window->findChild<QToolBar*>(QStringLiteral("tlbCreate"))->widgetForAction(item));
            ASSERT_TRUE(button);
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Way::Key:
            target->activateWindow();
            target->setFocus();
            // Only the first combination of the sequence is sent.
            QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
            break;
        }
    }
    QString status() const { return window->statusText(); }
    QString music(const char* name) const
    {
        return QDir::toNativeSeparators(path("music/")) + QLatin1String(name);
    }

    // Declared before the window, so it is destroyed after the window that was built with it.
    AnsweringHost host;
    std::unique_ptr<MainWindow> window;
};

TEST_P(MaintenanceCommandsTest, DeleteSelectedItemTakesTheRowAndTheFile)
{
    SCOPED_TRACE(WayName(GetParam()));
    clickRow(0);
    host.script.answers = {Answer::Ok};
    // mnuDelete has no shortcut in the menu, so the Delete key is pressed on the table itself.
    start("mnuDelete", QKeySequence(Qt::Key_Delete), table());
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].title, QStringLiteral("Delete File"));
    EXPECT_FALSE(QFileInfo::exists(path("music/a.mp3")));
    EXPECT_EQ(ColumnTexts(state.table), QStringList{"b.mp3"});
    EXPECT_EQ(status(), QStringLiteral("File has been deleted. List updated. Hit Refresh to reload."));
    // A busy cursor set by the command must have been taken back by the end.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// b.mp3 in row 1 becomes c.mp3, which also sorts after a.mp3, so the row keeps its place.
TEST_P(MaintenanceCommandsTest, RenameSelectedItemShowsTheNewNameInItsRow)
{
    SCOPED_TRACE(WayName(GetParam()));
    clickRow(1);
    host.script.answers = {Answer::Yes};
    host.script.inputs = {QStringLiteral("c.mp3")};
    start("mnuRename", QKeySequence(Qt::CTRL | Qt::Key_R), window.get());
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].title, QStringLiteral("Rename File"));
    EXPECT_TRUE(QFileInfo::exists(path("music/c.mp3")));
    EXPECT_EQ(ColumnTexts(state.table), (QStringList{"a.mp3", "c.mp3"}));
    EXPECT_EQ(status(), QStringLiteral("File on disk has been renamed, list updated."));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(MaintenanceCommandsTest, SaveACopyAsMakesTheCopyTheOpenList)
{
    SCOPED_TRACE(WayName(GetParam()));
    const QString before = status();
    // Given without an extension: the command has to make copy.txt from it, and Data/copyl.dat for
    // the data.
    host.script.fileNames = {path(QStringLiteral("copy"))};
    start("mnuSaveas", QKeySequence(Qt::CTRL | Qt::Key_S), window.get());
    EXPECT_TRUE(host.script.messages.empty());
    EXPECT_TRUE(QFileInfo::exists(path("copy.txt")));
    EXPECT_TRUE(QFileInfo::exists(path("Data/copyl.dat")));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Marrowquill - ") + QDir::toNativeSeparators(path("copy.txt")));
    EXPECT_EQ(status(), before);
    EXPECT_EQ(ColumnTexts(state.table), (QStringList{"a.mp3", "b.mp3"}));
}

// Three tests with three ways each make nine runs, each with its own SetUp.
INSTANTIATE_TEST_SUITE_P(Ways, MaintenanceCommandsTest,
                         ::testing::Values(Way::MenuItem, Way::ToolbarButton, Way::Key));

} // namespace
