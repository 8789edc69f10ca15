/*
 * Turns the URLs of a drag into local paths, in their order, skipping web links; null data gives
 * none.
 */
#include "ui/dropped_files.h"

#include <QMimeData>
#include <QUrl>

QStringList DroppedLocalPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    return paths;
}
