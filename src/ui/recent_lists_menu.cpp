/*
 * Fills a menu with the recent lists and opens the chosen one through the callback given at
 * construction. The stored list is the only record: the entries are rebuilt from it by show()
 * after each change made here.
 */
#include "ui/recent_lists_menu.h"

#include "ui/gui_host.h"
#include "ui/recent_lists.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

RecentListsMenu::RecentListsMenu(QMenu* menu, GuiHost& host, std::function<void(const QString& path)> open)
    : menu_(menu), host_(host), open_(std::move(open))
{
}

void RecentListsMenu::remember(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QStringList recent = RecentLists();
    // Already the newest, so neither the settings nor the menu need to change.
    if (!recent.isEmpty() && QFileInfo(recent.first()) == QFileInfo(path))
        return;
    RememberRecentList(path);
    show();
}

void RecentListsMenu::show()
{
    menu_->clear();
    const QStringList paths = RecentLists();
    for (int i = 0; i < paths.size(); ++i) {
        // The number is the mnemonic; a path's own ampersands stay literal.
        QString shown = paths[i];
        // For example, /music/R&B.lst in second place becomes "&2 /music/R&&B.lst".
        QAction* entry = menu_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(shown.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        entry->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        // The untouched path is captured by value, since shown now holds doubled ampersands.
        const QString path = paths[i];
        QObject::connect(entry, &QAction::triggered, menu_, [this, path] { choose(path); });
    }
}

bool RecentListsMenu::isEmpty() const
{
    return menu_->isEmpty();
}

void RecentListsMenu::choose(const QString& path)
{
    // The file may have gone since the menu was built, so it is looked for again at the click.
    if (!QFileInfo(path).isFile()) {
        host_.message(QStringLiteral("Open A List"),
                      QStringLiteral("The list ") + path + QStringLiteral(" is not there any more."),
                      Icon::Exclamation);
        ForgetRecentList(path);
        show();
        return;
    }
    open_(path);
}
