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
