#include "rename/rename_batch.h"

#include "platform/file_attributes.h"
#include "platform/file_names.h"
#include "platform/file_rename.h"
#include "platform/folder_listing.h"
#include "rename/mp3_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

const QLatin1String kExtension(".mp3");

// Looks at the disk after the failure to find its cause. The folder comes first, because without
// it the old file would seem merely missing and the stop would be Silent.
RenameStop WhyItFailed(const StagedRename& rename)
{
    if (!StatPath(QFileInfo(rename.oldPath).absolutePath()).isFolder)
        return RenameStop::AccessError;
    const PathInfo old = StatPath(rename.oldPath);
    if (!old.exists && !old.isLink)
        return RenameStop::Silent;
    // A new path that is the old file itself, as when only letter case differs, does not count as
    // taken.
    if (StatPath(rename.newPath).exists && !IsSameFile(rename.oldPath, rename.newPath))
        return RenameStop::Silent;
    return RenameStop::AccessError;
}

} // namespace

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
    // With Song.mp3 and Song.MP3 both present, the first old name "Song" claims Song.mp3 and the
    // second Song.MP3.
    QSet<QString> claimed;
    // Stops at the shorter list, so oldNames and newNames are read only at positions both have.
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

std::optional<NameClash> FirstNameClash(const std::vector<StagedRename>& renames)
{
    // The renames run in order: a name freed by an earlier rename is free for a later one.
    QHash<QString, qsizetype> takenBy; // new names of earlier renames, by their position
    QSet<QString> freed;
    for (qsizetype i = 0; i < qsizetype(renames.size()); ++i) {
        const StagedRename& rename = renames[size_t(i)];
        if (const auto earlier = takenBy.constFind(rename.newPath); earlier != takenBy.cend())
            return NameClash{i, earlier.value()};
        // A new name that differs only in case names the file itself where case is ignored.
        const bool taken = !freed.contains(rename.newPath) && StatPath(rename.newPath).exists &&
                           !IsSameFile(rename.oldPath, rename.newPath);
        if (taken)
            return NameClash{i, -1};
        takenBy.remove(rename.oldPath);
        freed.insert(rename.oldPath);
        takenBy.insert(rename.newPath, i);
        freed.remove(rename.newPath);
    }
    return std::nullopt;
}

RenameOutcome ApplyRenames(const std::vector<StagedRename>& renames)
{
    RenameOutcome outcome;
    for (const StagedRename& rename : renames) {
        ClearAttributes(rename.oldPath); // a failure here shows in the rename itself
        if (!RenameWithoutReplacing(rename.oldPath, rename.newPath)) {
            outcome.stop = WhyItFailed(rename);
            return outcome;
        }
        ++outcome.renamed;
    }
    return outcome;
}
