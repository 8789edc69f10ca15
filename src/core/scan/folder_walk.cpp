#include "core/scan/folder_walk.h"

#include "core/command/command_stopped.h"
#include "core/command/host.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

FolderWalk::FolderWalk(Host& host, WalkRule rule) : host_(host), rule_(std::move(rule)) {}

void FolderWalk::letEventsThrough()
{
    host_.yield();
    if (stopped_ && *stopped_)
        stop_ = stop_ || (*stopped_)();
    else if (host_.stopRequested())
        throw CommandStopped();
}

bool FolderWalk::enters(const QString& path, const FolderListing::Entry& entry)
{
    if (!roots_) {
        // The table's roots without their separator, sorted, so that a folder's path is looked up
        // as it stands.
        roots_.emplace();
        for (const Volume& volume : rule_.volumes ? rule_.volumes() : VolumeTable{}) {
            if (volume.root.endsWith(QChar(kNativeSeparator)))
                roots_->push_back({volume.root.chopped(1), volume.type});
        }
        std::sort(roots_->begin(), roots_->end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // A folder that the table names as a volume's root is a volume of its own, also where the file
    // system does not tell it apart (a table of plain folders, a second view of a mounted volume).
    const auto found =
        std::lower_bound(roots_->cbegin(), roots_->cend(), QStringView(path),
                         [](const auto& root, QStringView p) { return QStringView(root.first) < p; });
    const bool listed = found != roots_->cend() && found->first == path;
    if (!entry.otherVolume && !listed)
        return true;
    if (rule_.crossing == VolumeCrossing::StayOnVolume)
        return false;
    // A volume the table does not list (a pseudo file system) counts as one of type other.
    return listed && found->second != DriveType::Other;
}

void FolderWalk::walk(const QString& root, const FilesVisitor& files, const FolderFound& found,
                      const std::function<bool()>& stopped)
{
    files_ = &files;
    found_ = &found;
    stopped_ = &stopped;
    stop_ = false;
    unreadable_.clear();
    walkFolder(WithTrailingSeparator(root), nullptr, {}, 0);
}

void FolderWalk::list(const QString& folder, const ListedFolder* parent, const std::string& name, int depth,
                      int content)
{
    if (parent)
        listing_.readSubFolder(*parent, name.c_str(), folder, content);
    else
        listing_.read(folder, content, depth == 0);
}

std::shared_ptr<const ListedFolder> FolderWalk::heldForSubFolders(int depth) const
{
    // A folder stays open while its sub-folders are walked, each opened relative to it, so that no
    // depth is out of reach; below so many levels they are opened by their path instead (a stretch
    // at a time where it is long), so that a deep tree holds few descriptors.
    constexpr int kHeldLevels = 128;
    return depth < kHeldLevels ? listing_.opened() : nullptr;
}

void FolderWalk::walkFolder(const QString& folder, const ListedFolder* parent, const std::string& name,
                            int depth)
{
    // The folder is read once: its files go to the visitor, its sub-folders come from the same listing.
    list(folder, parent, name, depth, FolderListing::Files | FolderListing::Folders);
    (*files_)(folder, listing_);

    std::vector<std::pair<QString, std::string>> subFolders; // each one's path and native name
    for (const auto& entry : listing_.entries()) {
        letEventsThrough();
        if (stop_)
            return;
        if (!entry.isFolder)
            continue;
        QString path = folder + listing_.nameText(entry);
        if (!enters(path, entry))
            continue;
        if (*found_)
            (*found_)(path);
        subFolders.emplace_back(std::move(path), listing_.name(entry));
    }

    const std::shared_ptr<const ListedFolder> self = heldForSubFolders(depth);
    for (const auto& [path, subName] : subFolders) {
        try {
            walkFolder(path + QChar(kNativeSeparator), self.get(), subName, depth + 1);
        } catch (const CommandFailure&) {
            // A sub-folder that fails is left, with whatever it had handed on, and the next one goes on.
            unreadable_.push_back(path + QChar(kNativeSeparator));
        }
        if (stop_)
            return;
    }
}

void FolderWalk::collectFolders(const QString& root, QStringList& folders, const FolderFound& found,
                                const FileTest& wanted, std::vector<bool>* holds)
{
    found_ = &found;
    stopped_ = nullptr;
    stop_ = false;
    unreadable_.clear();
    wanted_ = &wanted;
    holds_ = holds;
    if (holds_)
        holds_->resize(folders.size(), true);
    collect(WithTrailingSeparator(root), nullptr, {}, 0, folders, -1);
}

void FolderWalk::collect(const QString& folder, const ListedFolder* parent, const std::string& name,
                         int depth, QStringList& folders, qsizetype index)
{
    // The files' names are looked at only to tell whether the folder holds any wanted file, and
    // are not kept: they are listed again when their folder's turn comes, so the names of a million
    // files need not be held at once.
    const bool testsFiles = holds_ && *wanted_;
    list(folder, parent, name, depth,
         testsFiles ? FolderListing::Files | FolderListing::Folders : FolderListing::Folders);
    bool holdsWanted = false;
    struct SubFolder {
        QString path;
        std::string name;
        qsizetype at;
    };
    std::vector<SubFolder> subFolders;
    for (const auto& entry : listing_.entries()) {
        letEventsThrough();
        if (!entry.isFolder) {
            holdsWanted = holdsWanted || (*wanted_)(listing_, entry);
            continue;
        }
        if (listing_.name(entry) == "pagefile.sys")
            continue;
        QString path = folder + listing_.nameText(entry);
        if (!enters(path, entry))
            continue;
        folders.append(path);
        if (holds_)
            holds_->push_back(true); // until the folder is listed: an unreadable one is tried again
        if (*found_)
            (*found_)(path);
        subFolders.push_back({std::move(path), std::string(listing_.name(entry)), folders.size() - 1});
    }
    if (testsFiles && index >= 0)
        (*holds_)[size_t(index)] = holdsWanted;
    const std::shared_ptr<const ListedFolder> self = heldForSubFolders(depth);
    for (const SubFolder& sub : subFolders) {
        try {
            collect(sub.path + QChar(kNativeSeparator), self.get(), sub.name, depth + 1, folders, sub.at);
        } catch (const CommandFailure&) {
            // An unreadable sub-folder is skipped, as the recursive walk skips it.
            unreadable_.push_back(sub.path + QChar(kNativeSeparator));
        }
    }
}
