#include "id3/mp3_tree.h"

#include "core/failure.h"
#include "core/host.h"
#include "core/scanner.h"
#include "platform/folder_listing.h"

#include <vector>

namespace {

const QString kMp3 = QStringLiteral("mp3");

class TreeWalk {
public:
    TreeWalk(Host& host, const Mp3Sink& add, const bool* stop) : host_(host), add_(add), stop_(stop) {}

    void walk(const QString& folder, bool isRoot)
    {
        std::vector<QString> subFolders;
        if (!list(folder, isRoot, subFolders))
            return;
        for (const QString& subFolder : subFolders) {
            walk(subFolder, false);
            if (stopped())
                return;
        }
    }

    // Hands on the folder's MP3 files and collects its sub-folders, every one of them before the
    // first descent, so that the listing is gone before the walk goes deeper.
    bool list(const QString& folder, bool isRoot, std::vector<QString>& subFolders)
    {
        FolderListing listing;
        try {
            listing.read(folder, FolderListing::Files | FolderListing::Folders, isRoot);
        } catch (const CommandFailure&) {
            if (isRoot)
                throw;
            return false; // an unreadable sub-folder is skipped without a word
        }
        for (const auto& entry : listing.entries()) {
            if (entry.isFolder)
                continue;
            const QString name = listing.nameText(entry);
            if (MatchesFileType(name, kMp3))
                add_(folder + name);
        }
        for (const auto& entry : listing.entries()) {
            host_.yield();
            if (stopped())
                return false;
            if (entry.isFolder)
                subFolders.push_back(folder + listing.nameText(entry) + QChar(kNativeSeparator));
        }
        return true;
    }

private:
    bool stopped() const { return stop_ && *stop_; }

    Host& host_;
    const Mp3Sink& add_;
    const bool* stop_;
};

} // namespace

void RecurseTree(Host& host, const QString& folder, const Mp3Sink& add, const bool* stop)
{
    TreeWalk(host, add, stop).walk(WithTrailingSeparator(folder), true);
}
