#include "ui/main_menus.h"

#include "ui/icons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

struct MenuItem {
    const char* menu; // objectName of the menu
    const char* name; // objectName of the item; nullptr for a separator
    const char* caption;
    const char* shortcut;
};

// Captions as the user has always seen them, double and trailing blanks included.
const MenuItem kItems[] = {
    {"mnuFile", "mnuMake", "Create List", "Ctrl+M"},
    {"mnuFile", "mnuLoad", "Open A List", "Ctrl+O"},
    {"mnuFile", "mnuSaveas", "Save A Copy  As", "Ctrl+S"},
    {"mnuFile", "mnuNew", "Close List", "Ctrl+N"},
    {"mnuFile", "mnuExportCsv", "Export CSV...", ""},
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
    {"mnuView", "mnuColumns", "Columns...", ""},
    {"mnuView", "mnuStatistics", "Statistics", ""},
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
    {"mnuSet", "mnuOpt", "Options", "Ctrl+F2"},
    {"mnuHelp", "mnuHelpTopic", "Marrowquill Help", "Ctrl+F12"},
    {"mnuHelp", nullptr, nullptr, nullptr},
    {"mnuHelp", "mnuLink", "Marrowquill Homepage", ""},
    {"mnuHelp", nullptr, nullptr, nullptr},
    {"mnuHelp", "mnuAbout", "About Marrowquill", ""},
};

struct MenuTitle {
    const char* name;
    const char* title;
};
const MenuTitle kMenus[] = {{"mnuFile", "File"},   {"mnuEdit", "Edit"},    {"mnuView", "View"},
                            {"mnuTools", "Tools"}, {"mnuSet", "Settings"}, {"mnuHelp", "Help"}};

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
};

} // namespace

MainMenus BuildMainMenus(QMainWindow& window)
{
    MainMenus result;
    for (const MenuTitle& title : kMenus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title.title));
        menu->setObjectName(QString::fromLatin1(title.name));
        result.menus.insert(menu->objectName(), menu);
    }
    for (const MenuItem& item : kItems) {
        QMenu* menu = result.menus.value(QString::fromLatin1(item.menu));
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        // Ampersands stay literal: a caption is shown exactly as written.
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setIconVisibleInMenu(false);
        result.actions.insert(action->objectName(), action);
    }

    // The toolbar's buttons run the same actions as their menu items; only their hints differ.
    result.toolbar = new QToolBar(QStringLiteral("tlbCreate"), &window);
    result.toolbar->setObjectName(QStringLiteral("tlbCreate"));
    result.toolbar->setMovable(false);
    result.toolbar->setFloatable(false);
    result.toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    result.toolbar->setIconSize(QSize(24, 24));
    for (const ToolButton& button : kToolbar) {
        QAction* action = result.actions.value(QString::fromLatin1(button.action));
        action->setIcon(PictureIcon(button.picture));
        action->setToolTip(QString::fromLatin1(button.hint));
        result.toolbar->addAction(action);
    }
    window.addToolBar(Qt::TopToolBarArea, result.toolbar);
    return result;
}
