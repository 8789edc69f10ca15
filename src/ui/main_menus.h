#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The menu bar, the toolbar and their actions, named, captioned and with the shortcuts
// and hints of the main window. Nothing is connected here.
struct MainMenus {
    QHash<QString, QAction*> actions; // by objectName ("mnuMake", ...)
    QHash<QString, QMenu*> menus;     // "mnuFile", "mnuEdit", "mnuView", "mnuTools", "mnuSet", "mnuHelp",
                                      // and the sub-menus "mnuRecent" (File), "mnuSortBy" (View)
    QToolBar* toolbar = nullptr;      // `tlbCreate`

    QAction* action(const QString& name) const { return actions.value(name); }
};

MainMenus BuildMainMenus(QMainWindow& window);
