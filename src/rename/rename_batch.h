#pragma once

#include "platform/file_rename.h" // IsUsableNewName, for new names without ".mp3"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The renames of the rename utility, worked out in full before any file is touched.

struct StagedRename {
    QString oldPath;
    QString newPath; // always ends in ".mp3" in lower case
};

// Pairs old name i with new name i in folder (which ends in a separator). Each old file is looked up
// among the folder's MP3 files whatever the case of its "mp3", ".mp3" in lower case first, and each
// file is claimed by one old name only; an old name without a file keeps folder + name + ".mp3",
// which then fails as missing. Nothing when a new name is unusable.
std::optional<std::vector<StagedRename>> StageRenames(const QString& folder, const QStringList& oldNames,
                                                      const QStringList& newNames);

// A rename of the batch whose new name is taken when its turn comes: by a file of the folder, or
// by the new name of an earlier rename of the batch (`earlier`, otherwise -1).
struct NameClash {
    qsizetype position = 0;
    qsizetype earlier = -1;
};
// The first clash of the batch, worked out before anything is renamed; nothing when every rename
// would find its new name free.
std::optional<NameClash> FirstNameClash(const std::vector<StagedRename>& renames);

enum class RenameStop {
    None,        // every file carries its new name
    AccessError, // the folder or the file could not be used
    Silent,      // the new name is taken or the old file is missing
};

struct RenameOutcome {
    qsizetype renamed = 0; // renames done before the stop
    RenameStop stop = RenameStop::None;
};

// Renames in order and stops at the first failure; renames done before it stay. A rename never
// replaces an existing file, and one that changes only letter case goes through a temporary name
// so that it also works where the file system ignores case.
RenameOutcome ApplyRenames(const std::vector<StagedRename>& renames);
