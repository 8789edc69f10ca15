#include "rename/rename_batch.h"

#include "platform/file_attributes.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"
#include "rename/mp3_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QLatin1String kExtension(".mp3");

bool Exists(const QString& path)
{
    return StatPath(path).exists;
}

bool RenameThroughTemporary(const QString& oldPath, const QString& newPath)
{
    if (Exists(newPath) && !SameFile(oldPath, newPath))
        return false;
    const QFileInfo target(newPath);
    QString temporary;
    for (int attempt = 0; temporary.isEmpty() || Exists(temporary); ++attempt) {
        if (attempt == 1000)
            return false;
        temporary =
            target.dir().filePath(QStringLiteral(".%1.renaming-%2").arg(target.fileName()).arg(attempt));
    }
    if (!RenamePath(oldPath, temporary))
        return false;
    if (RenamePath(temporary, newPath))
        return true;
    RenamePath(temporary, oldPath);
    return false;
}

RenameStop WhyItFailed(const StagedRename& rename)
{
    if (!StatPath(QFileInfo(rename.oldPath).absolutePath()).isFolder)
        return RenameStop::AccessError;
    const PathInfo old = StatPath(rename.oldPath);
    if (!old.exists && !old.isLink)
        return RenameStop::Silent;
    if (Exists(rename.newPath) && !SameFile(rename.oldPath, rename.newPath))
        return RenameStop::Silent;
    return RenameStop::AccessError;
}

} // namespace

bool IsUsableNewName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(u'/') && !name.contains(QChar(kNativeSeparator)) && !name.contains(QChar(u'\0'));
}

std::optional<std::vector<StagedRename>> StageRenames(const QString& folder, const QStringList& oldNames,
                                                      const QStringList& newNames)
{
    for (const QString& name : newNames) {
        if (!IsUsableNewName(name))
            return std::nullopt;
    }

    // Files by name; a name written with ".mp3" in lower case comes before its other spellings.
    QHash<QString, QStringList> filesByName;
    std::vector<Mp3File> listed;
    try {
        listed = ListMp3Files(folder);
    } catch (...) {
        // An unlistable folder leaves every old file missing; the rename then reports the folder.
    }
    for (const Mp3File& file : listed) {
        QStringList& spellings = filesByName[file.name];
        if (file.fileName.endsWith(kExtension))
            spellings.prepend(file.fileName);
        else
            spellings.append(file.fileName);
    }

    std::vector<StagedRename> staged;
    staged.reserve(newNames.size());
    QSet<QString> claimed;
    for (qsizetype i = 0; i < newNames.size() && i < oldNames.size(); ++i) {
        QString oldFileName = oldNames.at(i) + kExtension;
        for (const QString& candidate : filesByName.value(oldNames.at(i))) {
            if (!claimed.contains(candidate)) {
                oldFileName = candidate;
                break;
            }
        }
        claimed.insert(oldFileName);
        staged.push_back({folder + oldFileName, folder + newNames.at(i) + kExtension});
    }
    return staged;
}

RenameOutcome ApplyRenames(const std::vector<StagedRename>& renames)
{
    RenameOutcome outcome;
    for (const StagedRename& rename : renames) {
        ClearAttributes(rename.oldPath); // a failure here shows in the rename itself
        bool done;
        if (rename.oldPath == rename.newPath)
            done = Exists(rename.oldPath);
        else if (rename.oldPath.compare(rename.newPath, Qt::CaseInsensitive) == 0)
            done = RenameThroughTemporary(rename.oldPath, rename.newPath);
        else
            done = RenamePath(rename.oldPath, rename.newPath);
        if (!done) {
            outcome.stop = WhyItFailed(rename);
            return outcome;
        }
        ++outcome.renamed;
    }
    return outcome;
}
