/*
 * Lists the paths a save of a list replaces, and tells their temporaries by the form of the name
 * alone.
 */
#include "core/files/list_own_files.h"

#include "platform/file_names.h"

QStringList ListOwnFiles::targets() const
{
    QStringList paths;
    for (const QString& path : QStringList{dataFile, listFile} + extra)
        if (!path.isEmpty())
            paths.append(FinalLinkTarget(path));
    return paths;
}

bool IsTemporaryOf(const QString& path, const QString& target, QLatin1StringView kind)
{
    constexpr qsizetype kDigits = 8;
    // The length is compared first, so the positions read after it exist: a target of 10
    // characters with "new" needs a path of 22.
    if (path.size() != target.size() + 1 + kind.size() + kDigits || !path.startsWith(target) ||
        path.at(target.size()) != u'.' || QStringView(path).sliced(target.size() + 1, kind.size()) != kind)
        return false;
    for (const QChar c : QStringView(path).last(kDigits))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}
