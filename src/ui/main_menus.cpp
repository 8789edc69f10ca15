/*
 * Builds a window's menu bar and toolbar from constant tables, whose row order is the order on
 * screen. The top menus are made first, then each item is added to the menu its row names, looked
 * up by object name in the map that is being filled. The toolbar comes last, because its buttons
 * reuse actions the items have created. Callers find menus and actions by the same object names
 * afterwards, so a name changed in a table has to change at its users too.
 */
#include "ui/main_menus.h"

#include "ui/icons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// One row of the menu tree. A row without a name is a separator, and its caption, shortcut and key
// are not read.
struct MenuItem {
    const char* menu; // objectName of the menu
    const char* name; // objectName of the item; nullptr for a separator
    const char* caption;
    const char* shortcut;
    char key; // the letter underlined: its first place in the caption; 0 for a separator
    // A submenu row creates a menu that later rows can name as theirs; its shortcut field is not
    // used.
    bool submenu = false;
};

// Captions as the user has always seen them, double and trailing blanks included.
const MenuItem kItems[] = {
    {"mnuFile", "mnuMake", "Create List", "Ctrl+M", 'C'},
    {"mnuFile", "mnuLoad", "Open A List", "Ctrl+O", 'O'},
    {"mnuFile", "mnuRecent", "Recent Lists", "", 'R', true},
    {"mnuFile", "mnuSaveas", "Save A Copy  As", "Ctrl+S", 'S'},
    {"mnuFile", "mnuNew", "Close List", "Ctrl+N", 'l'},
    // Ctrl+Z has long been Footer Text's: the undo takes Ctrl+Shift+Z beside it.
    {"mnuFile", "mnuUndo", "Undo Last Change", "Ctrl+Shift+Z", 'U'},
    {"mnuFile", "mnuExportCsv", "Export CSV...", "", 'E'},
    {"mnuFile", nullptr, nullptr, nullptr, 0},
    {"mnuFile", "mnuAddFolder", "Add Folder...", "Ctrl+Shift+A", 'A'},
    {"mnuFile", nullptr, nullptr, nullptr, 0},
    {"mnuFile", "mnuRenameFile", "MP3 Rename Utility", "", 'n'},
    {"mnuFile", nullptr, nullptr, nullptr, 0},
    {"mnuFile", "mnuID", "MP3 ID TAG Editor", "", 'I'},
    {"mnuFile", nullptr, nullptr, nullptr, 0},
    {"mnuFile", "mnuExit", "Exit", "Ctrl+X", 'x'},
    {"mnuEdit", "mnuEditHeader", "Header Text", "Ctrl+H", 'H'},
    {"mnuEdit", nullptr, nullptr, nullptr, 0},
    {"mnuEdit", "mnuEditFooter", "Footer Text", "Ctrl+Z", 'F'},
    {"mnuView", "mnuRefresh", "Refresh List", "F5", 'R'},
    {"mnuView", nullptr, nullptr, nullptr, 0},
    {"mnuView", "mnuSearch", "Search  List", "Ctrl+F3", 'S'},
    {"mnuView", "mnuSearchdisk", "Search For a Disk (By Disk Label)", "Ctrl+D", 'D'},
    {"mnuView", nullptr, nullptr, nullptr, 0},
    {"mnuView", "mnuDuplicate1", "Show Duplicate Files (Exact Match)", "Shift+F1", 'E'},
    {"mnuView", "mnuDuplicate2", "Show Duplicate Files (Not So Exact)", "", 'N'},
    {"mnuView", "mnuDuplicate3", "Show Duplicate Files (Any Possible Match)", "", 'A'},
    {"mnuView", "mnuDuplicate4", "Show Duplicate Files (Same Song)", "", 'm'},
    {"mnuView", nullptr, nullptr, nullptr, 0},
    {"mnuView", "mnuChanges", "Last Changes...", "", 'L'},
    {"mnuView", "mnuStatistics", "Statistics", "", 't'},
    {"mnuView", nullptr, nullptr, nullptr, 0},
    {"mnuView", "mnuColumns", "Columns...", "", 'C'},
    {"mnuView", "mnuSortBy", "Sort By", "", 'o', true},
    {"mnuSortBy", "mnuSortDirectory", "Directory", "", 'D'},
    {"mnuSortBy", "mnuSortName", "Name", "", 'N'},
    {"mnuSortBy", "mnuSortSize", "Size", "", 'S'},
    {"mnuSortBy", "mnuSortBitRate", "Bit Rate", "", 'B'},
    {"mnuSortBy", "mnuSortDiskLabel", "Disk Label", "", 'L'},
    {"mnuTools", "mnuLaunch", "Launch File", "", 'L'},
    {"mnuTools", nullptr, nullptr, nullptr, 0},
    {"mnuTools", "mnuClip", "Copy File Name To Clipboard", "Ctrl+C", 'C'},
    {"mnuTools", nullptr, nullptr, nullptr, 0},
    {"mnuTools", "mnuDelete", "Delete Selected Item ", "", 'D'},
    {"mnuTools", "mnuRename", "Rename Selected Item", "Ctrl+R", 'R'},
    {"mnuTools", nullptr, nullptr, nullptr, 0},
    {"mnuTools", "mnuUpdate", "Update Hard Drives", "Shift+F5", 'U'},
    {"mnuTools", "mnuAddDisk", "Add a Disk (Removable) to List ", "Shift+F6", 'A'},
    {"mnuTools", "mnuDeleteDrive", "Delete Item by Drive Letter", "Shift+F7", 'I'},
    {"mnuTools", "mnuDeleteDisk", "Delete Item by Disk Label", "Shift+F8", 'k'},
    {"mnuTools", nullptr, nullptr, nullptr, 0},
    {"mnuTools", "mnuDisks", "Disks...", "", 's'},
    {"mnuSet", "mnuOpt", "Options", "Ctrl+F2", 'O'},
    {"mnuHelp", "mnuHelpTopic", "Marrowquill Help", "Ctrl+F12", 'H'},
    {"mnuHelp", nullptr, nullptr, nullptr, 0},
    {"mnuHelp", "mnuLink", "Marrowquill Homepage", "", 'p'},
    {"mnuHelp", nullptr, nullptr, nullptr, 0},
    {"mnuHelp", "mnuAbout", "About Marrowquill", "", 'A'},
};

struct MenuTitle {
    const char* name;
    const char* title;
};
const MenuTitle kMenus[] = {{"mnuFile", "File"},   {"mnuEdit", "Edit"},    {"mnuView", "View"},
                            {"mnuTools", "Tools"}, {"mnuSet", "Settings"}, {"mnuHelp", "Help"}};

// The caption with '&' before the first `key`, so the text shown stays as written, that letter
// underlined; an ampersand of the caption itself is doubled to stay literal.
QString withMnemonic(const char* caption, char key)
{
    // The caption's own ampersands are doubled before the marker goes in; the other way round, the
    // marker would be doubled too and no letter underlined.
    QString text = QString::fromLatin1(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The search is case-sensitive: "Close List" with 'l' becomes "C&lose List", while 'I' in
    // "Delete Item by Drive Letter" finds the capital of "Item".
    const qsizetype at = text.indexOf(QLatin1Char(key));
    Q_ASSERT(at >= 0);
    // Where asserts are compiled out, a key that is not in the caption just leaves the text
    // without an underlined letter.
    if (at >= 0)
        text.insert(at, QLatin1Char('&'));
    return text;
}

// One toolbar button. The action must name an item of kItems that is neither a separator nor a
// submenu, since only those reach the map of actions.
struct ToolButton {
    const char* action;
    const char* hint; // trailing blanks as shown
    Picture picture;
};
const ToolButton kToolbar[] = {
    {"mnuMake", "Create list", Picture::CreateList},
    {"mnuSaveas", "Save a copy as", Picture::SaveCopy},
    {"mnuLoad", "Open a list", Picture::OpenList},
    {"mnuDelete", "Delete selected item from list and disk", Picture::DeleteItem},
    {"mnuRename", "Rename selected item", Picture::RenameItem},
    {"mnuSearch", "Search ", Picture::Search},
    {"mnuRefresh", "Refresh ", Picture::Refresh},
    {"mnuDisks", "Disks of the list", Picture::Disks},
};

} // namespace

// Returns plain pointers: the menus, actions and toolbar belong to the window's object tree and
// live no longer than it does. Meant to run once per window, as a second call would add everything
// again.
MainMenus BuildMainMenus(QMainWindow& window)
{
    MainMenus result;
    for (const MenuTitle& title : kMenus) {
        // The first letter of the title serves as its key, so "File" becomes "&File".
        QMenu* menu = window.menuBar()->addMenu(withMnemonic(title.title, title.title[0]));
        menu->setObjectName(QString::fromLatin1(title.name));
        result.menus.insert(menu->objectName(), menu);
    }
    for (const MenuItem& item : kItems) {
        // The menu must be in the map by now, because it is used without a check. Top menus are
        // there from the loop above; a submenu is there only after its own row, so "mnuSortBy" has
        // to come before the rows that name it.
        QMenu* menu = result.menus.value(QString::fromLatin1(item.menu));
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        if (item.submenu) {
            QMenu* submenu = menu->addMenu(withMnemonic(item.caption, item.key));
            submenu->setObjectName(QString::fromLatin1(item.name));
            // The menu and the action that opens it share the name, but only the menu is put in a
            // map. Code that greys a submenu therefore goes through menuAction(), not through the
            // map of actions.
            submenu->menuAction()->setObjectName(QString::fromLatin1(item.name));
            result.menus.insert(submenu->objectName(), submenu);
            continue;
        }
        QAction* action = menu->addAction(withMnemonic(item.caption, item.key));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
        // The toolbar loop gives some of these actions an icon; this keeps it out of the menus.
        action->setIconVisibleInMenu(false);
        result.actions.insert(action->objectName(), action);
    }

    // The toolbar's buttons run the same actions as their menu items; only their hints differ.
    result.toolbar = new QToolBar(QStringLiteral("tlbCreate"), &window);
    result.toolbar->setObjectName(QStringLiteral("tlbCreate"));
    result.toolbar->setMovable(false);
    result.toolbar->setFloatable(false);
    // Unlike NoContextMenu, this also keeps a right click from being handed on to the parent
    // window.
    result.toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    result.toolbar->setIconSize(QSize(24, 24));
    for (const ToolButton& button : kToolbar) {
        // Sharing the action means that enabling or disabling the menu item does the same to the
        // button.
        QAction* action = result.actions.value(QString::fromLatin1(button.action));
        action->setIcon(PictureIcon(button.picture));
        // Without a tool tip of its own, the button would show one derived from the menu caption.
        action->setToolTip(QString::fromLatin1(button.hint));
        result.toolbar->addAction(action);
    }
    window.addToolBar(Qt::TopToolBarArea, result.toolbar);
    return result;
}
