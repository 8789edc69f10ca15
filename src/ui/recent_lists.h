#pragma once

#include <QStringList>

// The lists opened last, the newest first, at most eight, kept from one run to the next in the
// program's own settings (beside the window's place), never in a list's settings file.
QStringList RecentLists();
void RememberRecentList(const QString& path);
void ForgetRecentList(const QString& path);
