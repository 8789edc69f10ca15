/*
 * Walks a folder tree and passes on the mp3 files, one listed folder at a time.
 */
#include "id3/mp3_tree.h"

#include "core/text/file_type_match.h"
#include "platform/folder_listing.h"

// A null `stop` means the walk is never asked to end early. Path and name are joined as they are,
// with no separator added.
void RecurseTree(Host& host, const QString& folder, const Mp3Sink& add, const bool* stop,
                 const WalkRule& rule)
{
    FolderWalk(host, rule)
        .walk(
            folder,
            [&](const QString& path, const FolderListing& listing) {
                for (const auto& entry : listing.entries()) {
                    if (entry.isFolder)
                        continue;
                    const QString name = listing.nameText(entry);
                    if (MatchesFileType(name, kMp3FileType))
                        add(path + name);
                }
            },
            {}, [stop] { return stop && *stop; });
}
