/*
 * Drives the real main window through its actions, buttons, table and keys, then checks what a
 * user would see and what the program did. The fixture supplies the window, the program state and
 * a scripted host. A test queues the host's answers (folders, file names) before it starts a
 * command, and afterwards reads back the messages, prompts and opened files the host recorded.
 * Most checks go through `state.table`, `state.pathBatch`, the status text and the window title.
 * The later tests swap in a host that runs a probe while a command is still waiting for the user.
 */
#include "main_window_fixture.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

using MainWindowTest = MainWindowFixture<>;

// One expected menu entry. The rows of one menu stand in display order, so moving a row changes
// the position at which its entry is looked up.
struct Item {
    const char* menu;
    const char* name; // nullptr: a separator
    const char* caption;
    const char* shortcut;
};

// Positions are counted per menu name, so the rows of a submenu such as mnuSortBy may stand after
// those of its parent. Captions are compared exactly once the mnemonic is taken out: the doubled
// space in "Save A Copy  As" and the space after "Delete Selected Item " count. An empty shortcut
// means the entry must have none.
const Item kMenuTable[] = {
    {"mnuFile", "mnuMake", "Create List", "Ctrl+M"},
    {"mnuFile", "mnuLoad", "Open A List", "Ctrl+O"},
    {"mnuFile", "mnuRecent", "Recent Lists", ""},
    {"mnuFile", "mnuSaveas", "Save A Copy  As", "Ctrl+S"},
    {"mnuFile", "mnuNew", "Close List", "Ctrl+N"},
    {"mnuFile", "mnuUndo", "Undo Last Change", "Ctrl+Shift+Z"},
    {"mnuFile", "mnuExportCsv", "Export CSV...", ""},
    {"mnuFile", nullptr, nullptr, nullptr},
    {"mnuFile", "mnuAddFolder", "Add Folder...", "Ctrl+Shift+A"},
    {"mnuFile", nullptr, nullptr, nullptr},
    {"mnuFile", "mnuRenameFile", "MP3 Rename Utility", ""},
    {"mnuFile", nullptr, nullptr, nullptr},
    {"mnuFile", "mnuID", "MP3 ID TAG Editor", ""},
    {"mnuFile", nullptr, nullptr, nullptr},
    {"mnuFile", "mnuExit", "Exit", "Ctrl+X"},
    {"mnuEdit", "mnuEditHeader", "Header Text", "Ctrl+H"},
    {"mnuEdit", nullptr, nullptr, nullptr},
    {"mnuEdit", "mnuEditFooter", "Footer Text", "Ctrl+Z"},
    {"mnuView", "mnuRefresh", "Refresh List", "F5"},
    {"mnuView", nullptr, nullptr, nullptr},
    {"mnuView", "mnuSearch", "Search  List", "Ctrl+F3"},
    {"mnuView", "mnuSearchdisk", "Search For a Disk (By Disk Label)", "Ctrl+D"},
    {"mnuView", nullptr, nullptr, nullptr},
    {"mnuView", "mnuDuplicate1", "Show Duplicate Files (Exact Match)", "Shift+F1"},
    {"mnuView", "mnuDuplicate2", "Show Duplicate Files (Not So Exact)", ""},
    {"mnuView", "mnuDuplicate3", "Show Duplicate Files (Any Possible Match)", ""},
    {"mnuView", "mnuDuplicate4", "Show Duplicate Files (Same Song)", ""},
    {"mnuView", nullptr, nullptr, nullptr},
    {"mnuView", "mnuChanges", "Last Changes...", ""},
    {"mnuView", "mnuStatistics", "Statistics", ""},
    {"mnuView", nullptr, nullptr, nullptr},
    {"mnuView", "mnuColumns", "Columns...", ""},
    {"mnuView", "mnuSortBy", "Sort By", ""},
    {"mnuSortBy", "mnuSortDirectory", "Directory", ""},
    {"mnuSortBy", "mnuSortName", "Name", ""},
    {"mnuSortBy", "mnuSortSize", "Size", ""},
    {"mnuSortBy", "mnuSortBitRate", "Bit Rate", ""},
    {"mnuSortBy", "mnuSortDiskLabel", "Disk Label", ""},
    {"mnuTools", "mnuLaunch", "Launch File", ""},
    {"mnuTools", nullptr, nullptr, nullptr},
    {"mnuTools", "mnuClip", "Copy File Name To Clipboard", "Ctrl+C"},
    {"mnuTools", nullptr, nullptr, nullptr},
    {"mnuTools", "mnuDelete", "Delete Selected Item ", ""},
    {"mnuTools", "mnuRename", "Rename Selected Item", "Ctrl+R"},
    {"mnuTools", nullptr, nullptr, nullptr},
    {"mnuTools", "mnuUpdate", "Update Hard Drives", "Shift+F5"},
    {"mnuTools", "mnuAddDisk", "Add a Disk (Removable) to List ", "Shift+F6"},
    {"mnuTools", "mnuDeleteDrive", "Delete Item by Drive Letter", "Shift+F7"},
    {"mnuTools", "mnuDeleteDisk", "Delete Item by Disk Label", "Shift+F8"},
    {"mnuTools", nullptr, nullptr, nullptr},
    {"mnuTools", "mnuDisks", "Disks...", ""},
    {"mnuSet", "mnuOpt", "Options", "Ctrl+F2"},
    {"mnuHelp", "mnuHelpTopic", "Marrowquill Help", "Ctrl+F12"},
    {"mnuHelp", nullptr, nullptr, nullptr},
    {"mnuHelp", "mnuLink", "Marrowquill Homepage", ""},
    {"mnuHelp", nullptr, nullptr, nullptr},
    {"mnuHelp", "mnuAbout", "About Marrowquill", ""},
};

// The text a menu shows: the mnemonic's '&' is not shown, a doubled one shows as one.
QString shownText(const QString& text)
{
    // "&File" gives "File" and "A && B" gives "A & B": each '&' is stepped over and the character
    // behind it is taken as it is, even if that is another '&'.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound keeps an '&' at the very end as plain text and stops the next read from
        // running past the string.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The letter a text underlines, lower-cased; none without a mnemonic.
QChar mnemonic(const QString& text)
{
    // Stops one short of the end, because an '&' in last place has no letter to underline.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // Lower-casing makes "&Save" and "&sort" collide, as they do for the user, since Alt with
        // the letter ignores case.
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // Together with the loop's own step this passes both halves of "&&". Without it, the
        // second '&' of "R&&D" would be taken for a mnemonic on D.
        ++i;
    }
    return {};
}

// The commands that need an open list.
const QStringList kOverAList = {"mnuSaveas",     "mnuRefresh",    "mnuSearch",     "mnuSearchdisk",
                                "mnuDuplicate1", "mnuDuplicate2", "mnuDuplicate3", "mnuDelete",
                                "mnuRename",     "mnuUpdate",     "mnuAddDisk",    "mnuDeleteDrive",
                                "mnuDeleteDisk"};

} // namespace

// Walks the expected rows and the real menus side by side, then compares the lengths and last the
// mnemonics. The window is fresh and no list is open, which is what the enabled state below relies
// on.
TEST_F(MainWindowTest, EveryMenuItemHasItsCaptionShortcutAndPlace)
{
    const QStringList titles = {"File", "Edit", "View", "Tools", "Settings", "Help"};
    const QStringList names = {"mnuFile", "mnuEdit", "mnuView", "mnuTools", "mnuSet", "mnuHelp"};
    const QList<QAction*> bar = window->menuBar()->actions();
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(bar.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(shownText(bar[i]->text()), titles[i]);
        ASSERT_TRUE(bar[i]->menu());
        EXPECT_EQ(bar[i]->menu()->objectName(), names[i]);
    }

    // Holds the next position for each menu; a name seen for the first time starts at 0. In
    // mnuFile, mnuMake is checked at 0, mnuExportCsv at 6 and the first separator at 7. After the
    // loop each value is the number of rows listed for that menu.
    QHash<QString, int> positions;
    for (const Item& item : kMenuTable) {
        // Looking for a QMenu matters for mnuSortBy: the entry in mnuView and the submenu it opens
        // share that name, and only the submenu holds the sort items.
        QMenu* menu = window->findChild<QMenu*>(QString::fromLatin1(item.menu));
        ASSERT_TRUE(menu) << item.menu;
        const int position = positions[menu->objectName()]++;
        // Keeps at() below within range when a menu has fewer entries than the table lists.
        ASSERT_LT(position, menu->actions().size()) << item.menu;
        QAction* entry = menu->actions().at(position);
        // A separator uses up a position like any entry but has no texts to compare, and building
        // strings from its null fields would be pointless.
        if (!item.name) {
            EXPECT_TRUE(entry->isSeparator()) << item.menu << " position " << position;
            continue;
        }
        SCOPED_TRACE(item.name);
        EXPECT_EQ(entry->objectName(), QString::fromLatin1(item.name));
        EXPECT_EQ(shownText(entry->text()), QString::fromLatin1(item.caption));
        EXPECT_EQ(entry->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
        // With no list open, only what can act is offered (the recent lists once there are some).
        const bool waits = kOverAList.contains(QString::fromLatin1(item.name)) ||
                           QString::fromLatin1(item.name) == "mnuRecent";
        // Rows outside both conditions must be enabled from the start, mnuUndo, mnuNew and
        // mnuDuplicate4 among them.
        EXPECT_EQ(entry->isEnabled(), !waits);
    }
    // The loop above only visits listed positions, so an extra entry at the end of a menu would go
    // unnoticed there. Comparing the lengths catches it. Menus the table doesn't mention are
    // passed over.
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (positions.contains(menu->objectName())) {
            EXPECT_EQ(menu->actions().size(), positions[menu->objectName()])
                << menu->objectName().toStdString();
        }

    // Every title and item has a letter of its own within its menu.
    QSet<QChar> titleKeys;
    for (QAction* title : bar) {
        const QChar key = mnemonic(title->text());
        EXPECT_FALSE(key.isNull()) << title->text().toStdString();
        EXPECT_FALSE(titleKeys.contains(key)) << title->text().toStdString();
        titleKeys.insert(key);
        // Starts empty for each title, since a letter has to be unique only within one open menu.
        // The entries inside a submenu are not visited; only its own entry in the parent menu is.
        QSet<QChar> itemKeys;
        for (QAction* entry : title->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            const QChar itemKey = mnemonic(entry->text());
            EXPECT_FALSE(itemKey.isNull()) << entry->text().toStdString();
            EXPECT_FALSE(itemKeys.contains(itemKey)) << entry->text().toStdString();
            itemKeys.insert(itemKey);
        }
    }
}

// The expected rows stand in toolbar order. The hints are separate texts from the menu captions,
// for instance "Create list" against "Create List", and the ones ending in a space are compared
// with it.
TEST_F(MainWindowTest, ToolbarHasItsSevenButtonsAndTheDisksButtonWithHintsAndPictures)
{
    struct Button {
        const char* action;
        const char* hint;
    };
    const Button expected[] = {{"mnuMake", "Create list"},
                               {"mnuSaveas", "Save a copy as"},
                               {"mnuLoad", "Open a list"},
                               {"mnuDelete", "Delete selected item from list and disk"},
                               {"mnuRename", "Rename selected item"},
                               {"mnuSearch", "Search "},
                               {"mnuRefresh", "Refresh "},
                               {"mnuDisks", "Disks of the list"}};
    auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("tlbCreate"));
    ASSERT_TRUE(toolbar);
    const QList<QAction*> actions = toolbar->actions();
    // A separator on the toolbar would count as an action too, so this also says there is none. It
    // guards the fixed indexes of the loop.
    ASSERT_EQ(actions.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(expected[i].action));
        // The toolbar makes a widget for each action it holds; the tooltip is read there because
        // that is what the user hovers over.
        auto* widget = qobject_cast<QToolButton*>(toolbar->widgetForAction(actions[i]));
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->toolTip(), QString::fromLatin1(expected[i].hint));
        EXPECT_FALSE(widget->icon().isNull());
        // An icon made from a file that can't be loaded may still report that it is not null, so a
        // picture is actually requested at 24 by 24.
        EXPECT_FALSE(widget->icon().pixmap(24, 24).isNull());
    }
    EXPECT_EQ(button("cmdAdd")->text(), "Add");
    EXPECT_EQ(button("cmdAdd")->toolTip(), "Add path");
    EXPECT_EQ(button("cmdDelete")->toolTip(), "Delete selected path");
    EXPECT_EQ(button("cmdRemove")->text(), "Clear");
    EXPECT_EQ(button("cmdRemove")->toolTip(), "Remove all items");
}

TEST_F(MainWindowTest, TableStartsWithItsColumnsGridAndFullRowSelection)
{
    EXPECT_EQ(window->windowTitle(), "Marrowquill");
    QTableView* view = table();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->showGrid());
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    // The view's built-in sorting stays off. Header clicks are still sorted, by the rules that
    // HeaderClicksFollowTheRememberedColumnRule checks on `state.table`.
    EXPECT_FALSE(view->isSortingEnabled());
    // The order here fixes the column numbers used by the other tests: column(1) is the names and
    // column(2) the sizes.
    const QStringList headers = {"Directory", "Name", "Size", "Bit Rate", "Disk Label"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    EXPECT_TRUE(window->findChild<QListView*>(QStringLiteral("lstBox")));
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("stsInfo")));
}

TEST_F(MainWindowTest, CreateListFromThePathBatchShowsTheListSortedByName)
{
    createList();
    // The text after << is only evaluated when the check fails, so front() is never called on an
    // empty list of messages.
    ASSERT_TRUE(host.script.messages.empty()) << host.script.messages.front().text.toStdString();
    EXPECT_EQ(host.script.prompts.front().title, "Choose Drive or Folder to Add to Batch");
    EXPECT_EQ(column(1), QStringList({"A.mp3", "b.mp3", "c.MP3"}));
    // The three files hold 20, 300 and 1000 bytes. Their 1320 bytes are about 0.001 MB, which two
    // decimals show as 0.00.
    EXPECT_EQ(status(), "Total: 3 files.  0.00 MB.");
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Marrowquill - ") + QDir::toNativeSeparators(path(QStringLiteral("list.txt"))));
    // The build uses up the batch. The second run below depends on this: it has no path left and
    // must answer with a message.
    EXPECT_EQ(state.pathBatch.count(), 0);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Data/listl.dat"))));
    // No command is left greyed after the build.
    EXPECT_FALSE(window->busy());
    EXPECT_TRUE(action("mnuMake")->isEnabled());
    EXPECT_TRUE(button("cmdAdd")->isEnabled());

    // A second run straight after finds the batch empty.
    action("mnuMake")->trigger();
    // Exactly one, since the first build was checked above to have shown none.
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].title, "Create List");
    EXPECT_EQ(host.script.messages[0].text,
              "No path selected. Click on Add button to select drive or folder.");
    EXPECT_EQ(host.script.messages[0].icon, Icon::Exclamation);
}

// The browser answers are queued first and used up one per click on Add, in order, with the empty
// path last to play the cancelled dialog.
TEST_F(MainWindowTest, PathBatchButtonsAddDeleteTheClickedEntryAndClear)
{
    for (const char* folder : {"one", "two", "three"})
        host.script.folders.push_back(makeFolder(QString::fromLatin1(folder)));
    host.script.folders.push_back(QString()); // Cancel in the browser
    for (int i = 0; i < 4; ++i)
        button("cmdAdd")->click();
    // Four clicks leave three entries: the empty path of the cancelled dialog is not added.
    ASSERT_EQ(state.pathBatch.count(), 3);
    EXPECT_TRUE(state.pathBatch.at(0).endsWith(QDir::separator()));

    // The click goes to the viewport because that is the widget which receives mouse input in an
    // item view; visualRect gives coordinates within it.
    auto* list = window->findChild<QListView*>(QStringLiteral("lstBox"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(state.pathBatch.index(1)).center());
    button("cmdDelete")->click();
    ASSERT_EQ(state.pathBatch.count(), 2);
    // Entry 1 was "two". With it gone "three" moves up from 2 to 1, which shows that the clicked
    // entry was taken and not the first or the last.
    EXPECT_TRUE(state.pathBatch.at(1).contains(QStringLiteral("three")));

    button("cmdRemove")->click();
    EXPECT_EQ(state.pathBatch.count(), 0);
    button("cmdDelete")->click();
    // The one message comes from the click on the empty batch; deleting "two" and clearing the
    // rest ask and report nothing.
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].text, "Nothing to delete. ");
    EXPECT_EQ(host.script.messages[0].title, "Delete Path");
}

// Two things are kept apart here: the column the table is sorted by, which is Name after a build,
// and the column the next click is compared with. A click on the remembered column flips the
// order, a click on another one starts ascending.
TEST_F(MainWindowTest, HeaderClicksFollowTheRememberedColumnRule)
{
    createList();
    const CatalogueTable& model = state.table;
    ASSERT_EQ(model.sortColumn(), int(CatalogueTable::NameColumn));

    // Right after a build the remembered column is still Directory: its first click flips the order.
    clickHeader(CatalogueTable::DirectoryColumn);
    EXPECT_EQ(model.sortColumn(), int(CatalogueTable::DirectoryColumn));
    EXPECT_EQ(model.sortOrder(), Qt::DescendingOrder);
    // The subfolder's path is the music folder's path with more behind it, so it sorts after it
    // and comes first when descending.
    EXPECT_TRUE(model.cell(0, 0).endsWith(QStringLiteral("sub") + QDir::separator()));
    clickHeader(CatalogueTable::DirectoryColumn);
    EXPECT_EQ(model.sortOrder(), Qt::AscendingOrder);

    // Another column always starts ascending; sizes sort by value.
    clickHeader(CatalogueTable::SizeColumn);
    EXPECT_EQ(model.sortOrder(), Qt::AscendingOrder);
    // Compared as text the order would be 1000, 20, 300, so this result needs a comparison of
    // numbers.
    EXPECT_EQ(column(2), QStringList({"20", "300", "1000"}));
    clickHeader(CatalogueTable::SizeColumn);
    EXPECT_EQ(column(2), QStringList({"1000", "300", "20"}));
    clickHeader(CatalogueTable::NameColumn);
    // Size was left descending just before; the direction belongs to the clicked column and is not
    // carried over to Name.
    EXPECT_EQ(model.sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(column(1), QStringList({"A.mp3", "b.mp3", "c.MP3"}));
}

TEST_F(MainWindowTest, RowClickShowsTheRowAndTheSelectionFollowsASort)
{
    createList();
    const QString statusBefore = status();
    clickRow(1); // b.mp3
    const QString folder = QDir::toNativeSeparators(path(QStringLiteral("music"))) + QDir::separator();
    // The status joins folder, name and size, with two spaces after the name and two more at the
    // end.
    EXPECT_EQ(status(), folder + QStringLiteral("b.mp3  300 bytes  "));

    clickHeader(CatalogueTable::SizeColumn);
    ASSERT_TRUE(state.table.selectedRow());
    // 300 is the middle of 20, 300 and 1000, so b.mp3 stands in row 1 under this order too.
    EXPECT_EQ(*state.table.selectedRow(), 1);
    // Ctrl+C on the table is the menu's shortcut, not the table's own copy of the current cell.
    QGuiApplication::clipboard()->clear();
    table()->setFocus();
    // The current cell is put in the Directory column on purpose. The table's own copy would take
    // the folder from it, so "b.mp3" on the clipboard can only come from the menu command.
    table()->setCurrentIndex(table()->model()->index(*state.table.selectedRow(), 0));
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "b.mp3");

    action("mnuLaunch")->trigger();
    // The launch takes folder and name from the selected row, which must still be b.mp3 after the
    // sort.
    EXPECT_EQ(host.script.opened, QStringList({folder + QStringLiteral("b.mp3")}));
    Q_UNUSED(statusBefore);
}

// Three failing attempts in a row must give the same message: Return without a row, a double click
// below the rows, and a double click on a row whose file the shell refuses to open.
TEST_F(MainWindowTest, LaunchWithoutARowOrRefusedByTheShellShowsItsMessage)
{
    createList();
    QTest::keyClick(table(), Qt::Key_Return);
    // Five pixels above the lower edge of the viewport lies below the three rows, so the double
    // click hits no item.
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {},
                       QPoint(10, table()->viewport()->height() - 5));
    clickRow(0);
    host.script.shellOpenResult = false;
    host.script.shellFailureCode = 2; // the file is gone
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {},
                       table()->visualRect(table()->model()->index(0, 1)).center());
    ASSERT_EQ(host.script.messages.size(), 3u);
    for (const auto& shown : host.script.messages) {
        EXPECT_EQ(shown.title, "Launch File");
        EXPECT_EQ(shown.text, "An error occured. Please make sure file exists on path.");
        EXPECT_EQ(shown.icon, Icon::Stop);
    }
    // Only the last attempt had a row and reached the shell. The host notes the request even
    // though it then reports failure.
    EXPECT_EQ(host.script.opened.size(), 1);
}

// One list goes through closing, reopening and refreshing, and finally through a failed open that
// must leave it alone. Each step starts from the state the one before it left.
TEST_F(MainWindowTest, CloseOpenAndRefreshTheList)
{
    createList();
    action("mnuNew")->trigger();
    EXPECT_EQ(state.table.rowCount(), 0);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(window->windowTitle(), "Marrowquill");

    // With no list open, Refresh has nothing to show: it is greyed and does nothing.
    EXPECT_FALSE(action("mnuRefresh")->isEnabled());
    // Qt ignores trigger() on a disabled action, so the empty status text must stay as it is.
    action("mnuRefresh")->trigger();
    EXPECT_EQ(status(), "");

    host.script.fileNames.push_back(path(QStringLiteral("list.txt")));
    action("mnuLoad")->trigger();
    ASSERT_TRUE(host.script.messages.empty()) << host.script.messages.front().text.toStdString();
    // Reads the last prompt, because building the list has already left the folder prompt at the
    // front.
    EXPECT_EQ(host.script.prompts.back().title, "Open A List File");
    EXPECT_EQ(column(1), QStringList({"A.mp3", "b.mp3", "c.MP3"}));
    EXPECT_EQ(status(), "Total: 3 files.  0.00 MB.");
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Marrowquill - ") + QDir::toNativeSeparators(path(QStringLiteral("list.txt"))));

    // Refresh keeps the order the user chose by the header, in both directions.
    clickHeader(CatalogueTable::SizeColumn);
    // A refresh shows the records anew. The chosen column has to survive that, or the rows would
    // come back in another order than the header click set.
    action("mnuRefresh")->trigger();
    EXPECT_TRUE(state.table.sortingEnabled());
    EXPECT_EQ(column(2), QStringList({"20", "300", "1000"}));
    EXPECT_EQ(status(), "Total: 3 files.  0.00 MB.");
    // The second click on Size turns it to descending, so the next refresh has to keep the
    // direction as well as the column.
    clickHeader(CatalogueTable::SizeColumn);
    action("mnuRefresh")->trigger();
    EXPECT_EQ(state.table.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(column(2), QStringList({"1000", "300", "20"}));

    // A text file without a data file: the list shown stays open, under its own name.
    const QString caption = window->windowTitle();
    host.script.fileNames.push_back(writeFile(QStringLiteral("other.txt"), "x\r\n"));
    action("mnuLoad")->trigger();
    // The first message of the whole test: closing, opening and both refreshes showed none.
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].title, "Open A List");
    EXPECT_EQ(host.script.messages[0].text, "Data file not found. Can not open list.");
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_TRUE(action("mnuRefresh")->isEnabled());
    EXPECT_EQ(state.table.rowCount(), 3);
}

// Only Header.txt exists in the program folder. The three commands therefore give one opened file
// and two messages, which must arrive in the order the commands were started.
TEST_F(MainWindowTest, HeaderAndFooterOpenInTheEditorOrSayTheyAreMissing)
{
    writeFile(QStringLiteral("Header.txt"), "top\r\n");
    action("mnuEditHeader")->trigger();
    action("mnuEditFooter")->trigger();
    action("mnuHelpTopic")->trigger();
    EXPECT_EQ(host.script.opened, QStringList({path(QStringLiteral("Header.txt"))}));
    ASSERT_EQ(host.script.messages.size(), 2u);
    EXPECT_EQ(host.script.messages[0].title, "Edit Footer Text");
    EXPECT_EQ(host.script.messages[0].text, "File not found.");
    EXPECT_EQ(host.script.messages[1].title, "Marrowquill Help");
    EXPECT_EQ(host.script.messages[1].text, "Readme.txt not found.");
    // Asking for a missing footer must only report it and not create an empty file.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Footer.txt"))));
}

TEST_F(MainWindowTest, RightClicksOpenTheFileMenuOnTheFreeAreaAndToolsOnTheTable)
{
    QWidget* area = window->centralWidget();
    const QPoint free(area->width() - 5, 20);
    // Makes sure the point is bare background. With a child widget there, the press would go to
    // that widget and the test would no longer check the free area.
    ASSERT_FALSE(area->childAt(free));
    auto* file = window->findChild<QMenu*>(QStringLiteral("mnuFile"));
    auto* tools = window->findChild<QMenu*>(QStringLiteral("mnuTools"));

    // A right press on a control must not bring up the File menu, although the button lies within
    // the same window.
    QTest::mousePress(button("cmdAdd"), Qt::RightButton);
    EXPECT_FALSE(file->isVisible());
    QTest::mousePress(area, Qt::RightButton, {}, free);
    EXPECT_TRUE(file->isVisible());
    // An open popup menu takes the mouse input, so each menu is hidden before the next click. The
    // menu is visible while the test goes on, so it is shown without waiting for a choice.
    file->hide();

    QTest::mouseClick(table()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(tools->isVisible());
    tools->hide();
}

// Each command is started twice, and the search by object name must still find a single window.
// None of them blocks the test, so the second start can happen while the first window is open.
TEST_F(MainWindowTest, OptionsAndAboutOpenOnceAndComeToTheFront)
{
    action("mnuOpt")->trigger();
    action("mnuOpt")->trigger();
    EXPECT_EQ(window->findChildren<QDialog*>(QStringLiteral("frmOption")).size(), 1);
    EXPECT_TRUE(window->findChild<QDialog*>(QStringLiteral("frmOption"))->isVisible());
    EXPECT_FALSE(window->findChild<QDialog*>(QStringLiteral("frmOption"))->isModal());
    action("mnuAbout")->trigger();
    action("mnuAbout")->trigger();
    EXPECT_EQ(window->findChildren<QDialog*>(QStringLiteral("frmAbout")).size(), 1);
    EXPECT_EQ(window->findChild<QDialog*>(QStringLiteral("frmAbout"))->windowTitle(), "About Marrowquill");
    for (const char* tool : {"mnuID", "mnuRenameFile"}) {
        action(tool)->trigger();
        action(tool)->trigger();
    }
    for (const char* name : {"frmID3", "frmRename"}) {
        const QList<QWidget*> found = window->findChildren<QWidget*>(QString::fromLatin1(name));
        ASSERT_EQ(found.size(), 1) << name;
        // The tools are found as children of the main window yet have to be windows of their own,
        // not panels inside it.
        EXPECT_TRUE(found.first()->isWindow());
        EXPECT_TRUE(found.first()->isVisible());
    }
}

namespace {

// Looks at the window while a command waits for the user.
class ProbingHost : public AnsweringHost {
public:
    // Runs the probe before the scripted answer is returned, so the command that asked is still in
    // the middle of its work at that moment.
    QString browseForFolder(const QString& title) override
    {
        // Calling an empty std::function throws, and tests that set no probe need the plain
        // answer.
        if (probe)
            probe();
        return AnsweringHost::browseForFolder(title);
    }
    std::function<void()> probe;
};

using BusyWindowTest = MainWindowFixture<ProbingHost>;

} // namespace

// Adding a path is the command under way: the click on cmdAdd stays inside browseForFolder while
// the probe looks at the window. The first list must be greyed during that time, the second must
// stay usable.
TEST_F(BusyWindowTest, ARunningCommandGreysTheCommandsThatWouldDisturbIt)
{
    const QStringList exclusive = {"mnuMake",       "mnuLoad",       "mnuNew",        "mnuRefresh",
                                   "mnuSearch",     "mnuSearchdisk", "mnuDuplicate1", "mnuDuplicate2",
                                   "mnuDuplicate3", "mnuSaveas",     "mnuDelete",     "mnuRename"};
    const QStringList shared = {"mnuExit", "mnuEditHeader", "mnuAbout",
                                "mnuOpt",  "mnuHelpTopic",  "mnuLaunch"};
    // Shows that the probe ran at all. If the folder prompt never came, the checks inside it would
    // be skipped without a failure.
    bool probed = false;
    host.probe = [&] {
        probed = true;
        EXPECT_TRUE(window->busy());
        for (const QString& name : exclusive)
            EXPECT_FALSE(window->action(name)->isEnabled()) << name.toStdString();
        for (const QString& name : shared)
            EXPECT_TRUE(window->action(name)->isEnabled()) << name.toStdString();
        EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("cmdRemove"))->isEnabled());
        auto* view = window->findChild<QTableView*>(QStringLiteral("LV"));
        // A header click would sort the table in the middle of a command, so the header is locked
        // as well as the actions.
        EXPECT_FALSE(view->horizontalHeader()->sectionsClickable());
        // A second command cannot start meanwhile.
        window->action(QStringLiteral("mnuNew"))->trigger();
        EXPECT_TRUE(host.script.statuses.isEmpty());
    };
    host.script.folders.push_back(makeFolder(QStringLiteral("music")));
    window->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
    ASSERT_TRUE(probed);
    EXPECT_FALSE(window->busy());
    // Back after the command; those over a list only once a list is open.
    for (const QString& name : exclusive) {
        // Adding a folder opens no list. Of the twelve commands only mnuMake, mnuLoad and mnuNew
        // come back; the other nine stay greyed.
        const bool overAList = name != "mnuMake" && name != "mnuLoad" && name != "mnuNew";
        EXPECT_EQ(window->action(name)->isEnabled(), !overAList) << name.toStdString();
    }
    EXPECT_TRUE(
        window->findChild<QTableView*>(QStringLiteral("LV"))->horizontalHeader()->sectionsClickable());
    // The answer given after the probe still counts: the path went into the batch, and the attempt
    // to start mnuNew did not disturb it.
    EXPECT_EQ(state.pathBatch.count(), 1);
}

// Needs a running event loop, because the result of Exit is that the loop ends with code 0 while
// two more windows are open. The exit command is therefore queued with a zero timer and runs once
// exec() has started.
TEST_F(BusyWindowTest, ExitClosesTheMainWindowAndTheOthersWithIt)
{
    window->action(QStringLiteral("mnuOpt"))->trigger();
    window->action(QStringLiteral("mnuAbout"))->trigger();
    QWidget* options = window->findChild<QWidget*>(QStringLiteral("frmOption"));
    ASSERT_TRUE(options && options->isVisible());
    // From inside the program's event loop, as a user chooses it: the loop ends.
    QTimer::singleShot(0, window.get(), [&] { window->action(QStringLiteral("mnuExit"))->trigger(); });
    // Ends the loop with code 1 after five seconds, so an Exit that doesn't work fails the check
    // on exec() below and doesn't hang the test run.
    QTimer guard; // Exit did not end the program
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.stopRequested());
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty() ||
                !window->findChild<QDialog*>(QStringLiteral("frmAbout"))->isVisible());
    // Objects given to deleteLater() are freed by an event, and the loop that would deliver it has
    // ended. Sending these events by hand lets the next line see that the options window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("frmOption")));
}

TEST_F(BusyWindowTest, TheTableFollowsTheWindowSize)
{
    auto* view = window->findChild<QTableView*>(QStringLiteral("LV"));
    window->resize(700, 450);
    // Lets the resize and layout events run first; the geometry read before that could still be
    // the old one.
    QCoreApplication::processEvents();
    const QRect before = view->geometry();
    window->resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->geometry().topLeft(), before.topLeft());
    // The window grows from 700 to 1000 and from 450 to 700. The table has to take all 300 and 250
    // pixels while its upper left corner stays in place.
    EXPECT_EQ(view->width() - before.width(), 300);
    EXPECT_EQ(view->height() - before.height(), 250);
}

TEST_F(MainWindowTest, ShortcutsReachTheirCommands)
{
    createList();
    window->activateWindow();
    // Qt delivers shortcuts only to the active window, so without this wait the key presses could
    // be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString header = path(QStringLiteral("Header.txt"));
    const QString footer = path(QStringLiteral("Footer.txt"));
    // A key and the visible trace its command leaves. `reached` is called after the key press, so
    // it reads the host and window as they are then.
    struct Case {
        QKeyCombination key;
        std::function<bool()> reached;
        const char* what;
    };
    // Looks at the last message only, so one left by an earlier case doesn't count unless it has
    // the same title.
    const auto lastMessage = [&](const char* title) {
        return !host.script.messages.empty() &&
               host.script.messages.back().title == QString::fromLatin1(title);
    };
    const auto lastPrompt = [&](const char* title) {
        return !host.script.prompts.empty() && host.script.prompts.back().title == QString::fromLatin1(title);
    };
    // The order matters, because all cases share one window. Refresh expects the empty record
    // table that Create List leaves behind, and Close List comes last since it greys the commands
    // that need an open list.
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_M, [&] { return lastMessage("Create List"); }, "Create List"},
        {Qt::CTRL | Qt::Key_O, [&] { return lastPrompt("Open A List File"); }, "Open A List"},
        {Qt::CTRL | Qt::Key_F3, [&] { return lastPrompt("Search List"); }, "Search List"},
        {Qt::CTRL | Qt::Key_D, [&] { return lastPrompt("Search For A Disk"); }, "Search For a Disk"},
        {Qt::SHIFT | Qt::Key_F1, [&] { return status().startsWith(QStringLiteral("Found ")); }, "duplicates"},
        // The stopped Create List above emptied the record table, which Refresh shows.
        {Qt::Key_F5, [&] { return status() == "Total: 0 files.  0.00 MB."; }, "Refresh"},
        {Qt::CTRL | Qt::Key_H, [&] { return host.script.opened.contains(header); }, "Header Text"},
        {Qt::CTRL | Qt::Key_Z, [&] { return host.script.opened.contains(footer); }, "Footer Text"},
        {Qt::CTRL | Qt::Key_F12, [&] { return lastMessage("Marrowquill Help"); }, "Help"},
        {Qt::CTRL | Qt::Key_F2,
         [&] { return window->findChild<QDialog*>(QStringLiteral("frmOption")) != nullptr; }, "Options"},
        {Qt::CTRL | Qt::Key_N, [&] { return window->windowTitle() == "Marrowquill"; }, "Close List"},
    };
    for (const Case& c : cases) {
        // A command may have opened a window of its own, as Ctrl+F2 does, so the main window is
        // made active again before each key.
        window->activateWindow();
        QTest::keyClick(window.get(), c.key.key(), c.key.keyboardModifiers());
        // Not fatal, so one shortcut that fails doesn't hide the result of those after it.
        EXPECT_TRUE(c.reached()) << c.what;
    }
}
