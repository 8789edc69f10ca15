/*
 * Keeps the list as one string list in the window settings, read afresh and written back whole at
 * each change.
 */
#include "ui/recent_lists.h"

#include "ui/window_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kRecent = QStringLiteral("RecentLists/paths");
constexpr qsizetype kKept = 8;

void store(const QStringList& paths)
{
    WindowSettings()->setValue(kRecent, paths);
}

void removeFrom(QStringList& paths, const QString& path)
{
    // Compared as the file system compares names (case ignored on Windows).
    const QFileInfo removed(path);
    paths.removeIf([&](const QString& kept) { return QFileInfo(kept) == removed; });
}

} // namespace

QStringList RecentLists()
{
    QStringList paths = WindowSettings()->value(kRecent).toStringList();
    // Empty entries go before the cut, so they take up none of the eight places.
    paths.removeAll(QString());
    return paths.mid(0, kKept);
}

void RememberRecentList(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    QStringList paths = RecentLists();
    // Removing first moves a known path to the front instead of doubling it; a new ninth path
    // pushes out the oldest.
    removeFrom(paths, native);
    paths.prepend(native);
    store(paths.mid(0, kKept));
}

void ForgetRecentList(const QString& path)
{
    QStringList paths = RecentLists();
    removeFrom(paths, QDir::toNativeSeparators(path));
    store(paths);
}
