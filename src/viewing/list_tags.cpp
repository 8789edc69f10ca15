#include "viewing/list_tags.h"

#include "library/list_database.h"
#include "library/list_schema.h"

TagCache LoadOpenListTags(const AppState& state)
{
    if (state.openList.path.isEmpty())
        return {};
    const auto db = OpenListDatabase(ListDatabase::PathForDataFile(state.openDataFilePath()),
                                     ListDatabase::Open::Existing);
    return db ? TagCache::Load(*db) : TagCache();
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
    const CachedFields* cached = tags_.find(folders_[row.directory], *row.name);
    return cached && cached->stamp.size == row.size ? &cached->fields : nullptr;
}

QString ShownCell(const CatalogueTable& table, int row, ListColumn column, const TagCache& tags)
{
    if (int(column) < kRecordColumnCount)
        return table.cell(row, int(column));
    return ShownCell(table, row, column, RowFields(table, row, tags));
}

QString ShownCell(const CatalogueTable& table, int row, ListColumn column, const AudioFields* fields)
{
    if (int(column) < kRecordColumnCount)
        return table.cell(row, int(column));
    return fields ? AudioCell(*fields, column) : QString();
}

const AudioFields* RowFields(const CatalogueTable& table, int row, const TagCache& tags)
{
    if (table.isSeparator(row) || tags.isEmpty())
        return nullptr;
    return tags.fieldsOf(table.record(row));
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
