#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString installedTextsFolder(const QString& executableFolder)
{
    return QDir::cleanPath(QDir(executableFolder).filePath(QStringLiteral(MARROWQUILL_DATA_FROM_BINARY)));
}

} // namespace

QString ShippedTextsFolder(const QString& executableFolder)
{
    const QString installed = installedTextsFolder(executableFolder);
    return QFileInfo(installed).isDir() ? installed : executableFolder;
}

QString ProgramFolderFor(const QString& executableFolder, const QString& perUserFolder)
{
    // Even where an installed program's folder is writable (root, a user's own prefix), lists kept
    // beside the executables would be lost to the package manager.
    const QString texts = ShippedTextsFolder(executableFolder);
    if (texts == executableFolder && QFileInfo(executableFolder).isWritable())
        return executableFolder;
    QDir().mkpath(perUserFolder);
    // The default settings frame every list with the header and footer, so a fresh per-user folder
    // starts with the texts the program ships.
    for (const char* text : {"Header.txt", "Footer.txt", "Readme.txt"}) {
        const QString name = QString::fromLatin1(text);
        const QString target = QDir(perUserFolder).filePath(name);
        if (!QFileInfo::exists(target) && QFile::copy(QDir(texts).filePath(name), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    return perUserFolder;
}

QString DefaultProgramFolder()
{
    return ProgramFolderFor(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}
