#include "rename/mp3_folder.h"

#include "platform/folder_listing.h"

#include <algorithm>

std::vector<Mp3File> ListMp3Files(const QString& folder)
{
    FolderListing listing;
    listing.read(folder, FolderListing::Files);

    struct Keyed {
        QString key; // the case-folded name, compared by code point
        Mp3File file;
    };
    std::vector<Keyed> keyed;
    for (const FolderListing::Entry& entry : listing.entries()) {
        const QString fileName = listing.nameText(entry);
        // "mp3" alone has no name left once its last four characters are cut.
        if (fileName.size() < 4 || !fileName.endsWith(QLatin1String("mp3"), Qt::CaseInsensitive))
            continue;
        const QString name = fileName.left(fileName.size() - 4);
        keyed.push_back({name.toCaseFolded(), {name, fileName}});
    }
    // The file system's own order is no order; equal folded names fall back to their own order.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.file.fileName < b.file.fileName;
    });

    std::vector<Mp3File> files;
    files.reserve(keyed.size());
    for (Keyed& entry : keyed)
        files.push_back(std::move(entry.file));
    return files;
}
