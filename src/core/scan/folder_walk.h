#pragma once

#include "platform/folder_listing.h"
#include "platform/volumes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Host;

// Which mounted volumes below its root a walk enters. A walk never follows a link to a folder, so
// it cannot leave its tree or loop.
enum class VolumeCrossing {
    // Update Hard Drives: every volume is a root of its own in the volume table.
    StayOnVolume,
    // Create List, Add Disk, the tag editor: volumes of type fixed, removable or CD-ROM mounted
    // below the root are walked too, those of type other (pseudo, virtual, network) never.
    LocalVolumes,
};

struct WalkRule {
    VolumeCrossing crossing = VolumeCrossing::LocalVolumes;
    // Read when the walk first meets a folder below its root.
    std::function<VolumeTable()> volumes = [] { return LiveVolumeTable(); };
};

// The program's one walk over folder trees. Depth first, each folder's files handed on before its
// sub-folders are entered, sub-folders in listing order, all of a level collected before the first
// descent (one listing is held at a time). Pending window events run once per entry of every
// folder; then the walk's own stop test, or else the host's (CommandStopped), is asked whether to
// stop. Each sub-folder is opened relative to its open parent, so that a tree deeper than the
// longest path the system takes is walked whole. A folder below the root that cannot be listed is
// skipped with whatever was found in it, and counted; the root's failure is thrown.
class FolderWalk {
public:
    // Called with each folder (ending in the separator) and its listing of files and sub-folders.
    using FilesVisitor = std::function<void(const QString& folder, const FolderListing& listing)>;
    // Called with each sub-folder path (without separator) as it is found.
    using FolderFound = std::function<void(const QString& path)>;
    // Whether a listed file is one the caller wants.
    using FileTest = std::function<bool(const FolderListing& listing, const FolderListing::Entry& file)>;

    FolderWalk(Host& host, WalkRule rule);

    // `stopped`, when given, ends the walk quietly once it answers true, in place of the host's stop.
    void walk(const QString& root, const FilesVisitor& files, const FolderFound& found = {},
              const std::function<bool()>& stopped = {});
    // Appends every folder below root (without separator) to `folders`, depth first; only the
    // sub-folders of each folder are listed, and a folder named pagefile.sys is left out. With
    // `holds`, the files are listed too, and `holds` gets, for each folder appended, whether it may
    // hold a file that `wanted` passes: false only for a folder listed without one.
    void collectFolders(const QString& root, QStringList& folders, const FolderFound& found = {},
                        const FileTest& wanted = {}, std::vector<bool>* holds = nullptr);

    // The folders below the root (ending in the separator) that the last walk or collection could
    // not list, or whose files' visitor failed: each left out with what lies below it.
    const std::vector<QString>& unreadableFolders() const { return unreadable_; }

private:
    // `parent`, when given, is the open folder of which `name` is the sub-folder `folder`; depth 0
    // is the root.
    void walkFolder(const QString& folder, const ListedFolder* parent, const std::string& name, int depth);
    void collect(const QString& folder, const ListedFolder* parent, const std::string& name, int depth,
                 QStringList& folders, qsizetype index);
    void list(const QString& folder, const ListedFolder* parent, const std::string& name, int depth,
              int content);
    std::shared_ptr<const ListedFolder> heldForSubFolders(int depth) const;
    // Whether the sub-folder `entry` at `path` is walked, by the volume rule.
    bool enters(const QString& path, const FolderListing::Entry& entry);
    void letEventsThrough();

    Host& host_;
    WalkRule rule_;
    // The volume table's roots without their separator, each with its type, in ascending order.
    std::optional<std::vector<std::pair<QString, DriveType>>> roots_;
    FolderListing listing_;
    const FilesVisitor* files_ = nullptr;
    const FolderFound* found_ = nullptr;
    const std::function<bool()>* stopped_ = nullptr;
    const FileTest* wanted_ = nullptr;
    std::vector<bool>* holds_ = nullptr;
    bool stop_ = false;
    std::vector<QString> unreadable_;
};
