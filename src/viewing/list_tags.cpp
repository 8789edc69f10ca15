/*
 * Supplies the tags of the open list, from a read begun earlier on another thread or by reading
 * the database on the spot. One read-ahead is kept for the whole program, and loading takes it
 * only if its path and file stamp still fit. The rest maps table rows to their cached fields and
 * turns typed column names into columns.
 */
#include "viewing/list_tags.h"

#include "core/command/host.h"
#include "library/list_database.h"
#include "library/list_schema.h"
#include "platform/failure.h"
#include "platform/file_stamp.h"

#include <future>

namespace {

// The tags of one list read ahead, and the stamp its database had then: they are taken only while
// the database is as it was, so that tags read before a tag pass are never shown after it.
struct TagsReadAhead {
    QString databasePath;
    std::optional<ContentStamp> stamp;
    std::future<TagCache> tags;
};

TagsReadAhead& ReadAhead()
{
    static TagsReadAhead ahead;
    return ahead;
}

// Also runs on the read-ahead thread, so it works from the path alone and opens a database
// connection of its own.
TagCache LoadTagsOf(const QString& databasePath)
{
    const auto db = OpenListDatabase(databasePath, ListDatabase::Open::Existing);
    return db ? TagCache::Load(*db) : TagCache();
}

} // namespace

void ReadListTagsAhead(const QString& dataFilePath)
{
    TagsReadAhead& ahead = ReadAhead();
    ahead.databasePath = ListDatabase::PathForDataFile(dataFilePath);
    // Taken before the read starts, so that a change made while it runs also shows as a different
    // stamp.
    ahead.stamp = ReadContentStamp(ahead.databasePath);
    // Replacing an earlier future from std::async first waits for its read to end. The thread gets
    // its own copy of the path.
    ahead.tags = std::async(std::launch::async, LoadTagsOf, ahead.databasePath);
}

void WaitForListTagsAhead()
{
    if (ReadAhead().tags.valid())
        ReadAhead().tags.wait();
}

TagCache LoadOpenListTags(const AppState& state)
{
    if (state.openList.path.isEmpty())
        return {};
    const QString path = ListDatabase::PathForDataFile(state.openDataFilePath());
    TagsReadAhead& ahead = ReadAhead();
    if (ahead.tags.valid() && ahead.databasePath == path) {
        // Moved out whether or not the stamp fits, so a read-ahead serves once at most. With a
        // changed stamp, leaving this block waits for the thread and drops its result, and the
        // database is read afresh.
        std::future<TagCache> tags = std::move(ahead.tags);
        if (ahead.stamp == ReadContentStamp(path))
            return tags.get(); // its failure, if it failed, is thrown here
    }
    return LoadTagsOf(path);
}

std::optional<TagCache> LoadOpenListTagsOrTell(const AppState& state, Host& host, const QString& title,
                                               Icon icon)
{
    try {
        return LoadOpenListTags(state);
    } catch (const CommandFailure& failure) {
        host.message(title, QStringLiteral("The tags of the list cannot be read: ") + failure.message(),
                     icon);
        return std::nullopt;
    }
}

TableRowFields::TableRowFields(const CatalogueTable& table, const TagCache& tags) : tags_(tags)
{
    const std::vector<QString>& directories = table.pooledTexts(CatalogueTable::DirectoryColumn);
    // Stays at -1 for every folder when the cache is empty, which spares the search for each.
    folders_.assign(directories.size(), -1);
    if (tags.isEmpty())
        return;
    for (size_t i = 0; i < directories.size(); ++i)
        folders_[i] = tags.folderOf(directories[i]);
}

const AudioFields* TableRowFields::of(const CatalogueTable::RowView& row, TagCache::Lookup& lookup) const
{
    if (row.separator)
        return nullptr;
    // The row's directory number is the index into folders_, so no folder text is compared for a
    // row.
    return TagCache::FieldsAtLength(lookup.find(folders_[row.directory], *row.name), row.size);
}

std::optional<std::vector<ListColumn>> ParseColumnList(const QString& names, QString& unknown)
{
    std::vector<ListColumn> columns;
    for (const QString& name : names.split(u',')) {
        const std::optional<ListColumn> column = ListColumnNamed(name.trimmed());
        if (!column) {
            // Gives the name as typed, with any blanks around it; the columns read before it are
            // dropped.
            unknown = name;
            return std::nullopt;
        }
        columns.push_back(*column);
    }
    return columns;
}

// The columns a record answers by itself, without tags.
std::vector<ListColumn> RecordColumns()
{
    return {ListColumn::Directory, ListColumn::Name, ListColumn::Size, ListColumn::BitRate,
            ListColumn::Label};
}
