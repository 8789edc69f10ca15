#include "platform/folder_listing.h"

#include <QByteArrayView>

QString WithTrailingSeparator(const QString& path)
{
    if (path.endsWith(QChar(kNativeSeparator)))
        return path;
    return path + QChar(kNativeSeparator);
}

QString FolderListing::nameText(const Entry& entry) const
{
    // Names are kept as UTF-8 on every platform (the file name encoding Qt uses on POSIX).
    return QString::fromUtf8(QByteArrayView(names_.data() + entry.nameOffset, entry.nameLength));
}

void FolderListing::add(std::string_view name, bool isFolder, bool otherVolume, qint64 size)
{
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
