/*
 * Holds the parts of a listing that do not depend on how a platform reads a folder. Names lie end
 * to end in one string and each entry points into it, so text is made only on request. ListFiles
 * and ListEntries run a short-lived listing and copy it into entries that own their names.
 */
#include "platform/folder_listing.h"

#include "platform/system_codec.h"

#include <QByteArrayView>

QString WithTrailingSeparator(const QString& path)
{
    if (path.endsWith(QChar(kNativeSeparator)))
        return path;
    return path + QChar(kNativeSeparator);
}

QString FolderListing::nameText(const Entry& entry) const
{
#ifdef _WIN32
    // The Windows listing keeps its names as UTF-8.
    return QString::fromUtf8(QByteArrayView(names_.data() + entry.nameOffset, entry.nameLength));
#else
    // The name's own bytes in the system codec, stray bytes and all.
    return DecodeText(names_.data() + entry.nameOffset, qsizetype(entry.nameLength));
#endif
}

void FolderListing::add(std::string_view name, bool isFolder, bool otherVolume, qint64 size)
{
    // The offset is taken before the name is appended: "a.mp3" and "b.mp3" start at 0 and 5.
    // Offsets stay valid when the string grows, where pointers would not.
    entries_.push_back({quint32(names_.size()), quint32(name.size()), isFolder, otherVolume, size});
    names_.append(name);
}

namespace {

std::vector<FolderEntry> Entries(const QString& folder, int content)
{
    FolderListing listing;
    listing.read(folder, content);
    std::vector<FolderEntry> entries;
    entries.reserve(listing.entries().size());
    for (const auto& entry : listing.entries())
        entries.push_back({listing.nameText(entry), entry.isFolder, entry.size});
    return entries;
}

} // namespace

std::vector<FolderEntry> ListFiles(const QString& folder)
{
    return Entries(folder, FolderListing::Files | FolderListing::Sizes);
}

std::vector<FolderEntry> ListEntries(const QString& folder)
{
    return Entries(folder, FolderListing::Files | FolderListing::Folders | FolderListing::Sizes);
}
