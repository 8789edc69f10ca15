#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString DefaultProgramFolder()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(executableFolder).isWritable())
        return executableFolder;
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(perUser);
    // The default settings frame every list with the header and footer, so an installed program
    // starts with the texts it ships; a user's own copies are never replaced.
    for (const char* text : {"Header.txt", "Footer.txt", "Readme.txt"}) {
        const QString name = QString::fromLatin1(text);
        const QString target = QDir(perUser).filePath(name);
        if (!QFileInfo::exists(target))
            QFile::copy(QDir(executableFolder).filePath(name), target);
    }
    return perUser;
}
