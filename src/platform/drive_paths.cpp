#include "platform/drive_paths.h"

#include "platform/folder_listing.h"
#include "platform/system_codec.h"

#include <QDir>

#ifndef _WIN32
#include <cstdlib>
#include <cstring>
#endif

bool DirectoryLiesUnder(const QString& directory, const QString& root)
{
#ifdef _WIN32
    return QStringView(directory).left(3).compare(root, Qt::CaseInsensitive) == 0;
#else
    return directory.startsWith(root);
#endif
}

QString FolderPathKey(const QString& folder)
{
#ifdef _WIN32
    return folder.toCaseFolded();
#else
    return folder;
#endif
}

bool DirectoryOnDriveAnswer(const QString& directory, const QString& answer)
{
#ifdef _WIN32
    return DirectoryLiesUnder(directory, answer);
#else
    return DirectoryLiesUnder(directory, WithTrailingSeparator(answer));
#endif
}

QString AbsoluteFromCurrentFolder(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

QString DriveLabel(const QString& root)
{
    static const QString kDrive = QStringLiteral(" Drive");
#ifdef _WIN32
    return root.left(1) + kDrive;
#else
    if (root.size() > 1 && root.endsWith(QChar(kNativeSeparator)))
        return root.chopped(1) + kDrive;
    return root + kDrive;
#endif
}

QString TypedDrive(const QString& typed)
{
#ifdef _WIN32
    return typed.toUpper();
#else
    // A link to the drive (/media/cdrom to /media/cdrom0) is followed, so that the records lie
    // under the volume's own root; a drive that is not there stays as typed, to fail when listed.
    char* real = realpath(EncodeText(typed).constData(), nullptr);
    if (!real)
        return typed;
    const QString resolved = DecodeText(real, qsizetype(std::strlen(real)));
    std::free(real);
    return resolved;
#endif
}
