/*
 * Brings a chosen folder to one spelling, working with forward slashes until the last step.
 */
#include "platform/browsed_folder.h"

#include <QDir>
#include <QStorageInfo>

QString BrowsedFolderPath(const QString& chosen)
{
    if (chosen.isEmpty())
        return {};
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    const QStorageInfo volume(path);
    const bool isRoot =
        QDir(path).isRoot() || (volume.isValid() && QDir::cleanPath(volume.rootPath()) == path);
    // cleanPath strips a mount point's final slash, so "/media/usb/" is compared as "/media/usb"
    // and gets it back here.
    if (isRoot && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (!isRoot && path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QDir::toNativeSeparators(path);
}
