/*
 * Lists a folder's MP3 files in two passes: the first keeps the matching files in listing order,
 * the second puts them in name order.
 */
#include "rename/mp3_folder.h"

#include "core/text/case_order.h"
#include "core/text/characters.h"
#include "core/text/file_type_match.h"
#include "platform/folder_listing.h"

std::vector<Mp3File> ListMp3Files(const QString& folder)
{
    FolderListing listing;
    listing.read(folder, FolderListing::Files);

    std::vector<Mp3File> listed;
    QStringList names;
    for (const FolderListing::Entry& entry : listing.entries()) {
        const QString fileName = listing.nameText(entry);
        // "mp3" alone has no name left once its last four characters are cut.
        const qsizetype length = CharacterCount(fileName);
        if (length < 4 || !MatchesFileType(fileName, kMp3FileType))
            continue;
        // "Song.mp3" has 8 characters, so the first 4 are kept. UnitOffset turns that character
        // count into a string offset.
        const QString name = fileName.first(UnitOffset(fileName, length - 4));
        names.append(name);
        listed.push_back({name, fileName});
    }
    std::vector<Mp3File> files;
    files.reserve(listed.size());
    // names and listed are filled together, so an index into one fits the other.
    for (const qsizetype index : CaseIgnoredOrder(names))
        files.push_back(std::move(listed[size_t(index)]));
    return files;
}
