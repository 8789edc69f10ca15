#pragma once

#include <QString>

#include <functional>

class GuiHost;
class QMenu;

// File > Recent Lists: the lists opened last, each an entry that opens it through `open`; a list
// that is not there any more is told of and leaves the menu.
class RecentListsMenu {
public:
    RecentListsMenu(QMenu* menu, GuiHost& host, std::function<void(const QString& path)> open);
    // The list now open joins the recent lists, and the menu shows them.
    void remember(const QString& path);
    void show();
    bool isEmpty() const;

private:
    void choose(const QString& path);

    QMenu* menu_;
    GuiHost& host_;
    std::function<void(const QString&)> open_;
};
