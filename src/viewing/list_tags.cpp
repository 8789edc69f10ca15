#include "viewing/list_tags.h"

#include "core/command/host.h"
#include "library/list_database.h"
#include "library/list_schema.h"
#include "platform/failure.h"

TagCache LoadOpenListTags(const AppState& state)
{
    if (state.openList.path.isEmpty())
        return {};
    const auto db = OpenListDatabase(ListDatabase::PathForDataFile(state.openDataFilePath()),
                                     ListDatabase::Open::Existing);
    return db ? TagCache::Load(*db) : TagCache();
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
    folders_.assign(directories.size(), -1);
    if (tags.isEmpty())
        return;
    for (size_t i = 0; i < directories.size(); ++i)
        folders_[i] = tags.folderOf(directories[i]);
}

const AudioFields* TableRowFields::of(const CatalogueTable::RowView& row) const
{
    if (row.separator)
        return nullptr;
    return TagCache::FieldsAtLength(tags_.find(folders_[row.directory], *row.name), row.size);
}

std::optional<std::vector<ListColumn>> ParseColumnList(const QString& names, QString& unknown)
{
    std::vector<ListColumn> columns;
    for (const QString& name : names.split(u',')) {
        const std::optional<ListColumn> column = ListColumnNamed(name.trimmed());
        if (!column) {
            unknown = name;
            return std::nullopt;
        }
        columns.push_back(*column);
    }
    return columns;
}

std::vector<ListColumn> RecordColumns()
{
    return {ListColumn::Directory, ListColumn::Name, ListColumn::Size, ListColumn::BitRate,
            ListColumn::Label};
}
