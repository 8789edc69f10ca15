#pragma once

#include "core/command/app_state.h"
#include "core/command/host.h"
#include "core/list/audio_fields.h"
#include "core/table/catalogue_table.h"
#include "library/tag_cache.h"

#include <QString>

#include <vector>

// The tags the open list's database holds; none when the list has no database yet. Throws
// CommandFailure when the database is refused (damaged, foreign, newer).
TagCache LoadOpenListTags(const AppState& state);
// Begins reading the tags of the list whose data file is `dataFilePath` on a thread of its own;
// the next LoadOpenListTags of that list takes them, or their failure. For a command that opens a
// list to show or search its tags: the list and the tags are read at once.
void ReadListTagsAhead(const QString& dataFilePath);
// Waits until the tags read ahead are read (or failed): for tests.
void WaitForListTagsAhead();
// The same, telling the user under `title` why when the database is refused: nothing then.
std::optional<TagCache> LoadOpenListTagsOrTell(const AppState& state, Host& host, const QString& title,
                                               Icon icon = Icon::Stop);

// The fields of a table's rows from a cache, each folder of the table found in it once, not once
// a row. Valid while the table and the cache stay as they are.
class TableRowFields {
public:
    TableRowFields(const CatalogueTable& table, const TagCache& tags);
    // Those cached for the row's file while the cached length is the row's; none for a separator.
    // They are the lookup's (of this cache), until its next.
    const AudioFields* of(const CatalogueTable::RowView& row, TagCache::Lookup& lookup) const;

private:
    const TagCache& tags_;
    std::vector<int> folders_; // by the number of the table's directory text
};

// The columns of a list such as "artist,title,year", in that order; nothing, with the name that is
// no column's in `unknown`, when one is not.
std::optional<std::vector<ListColumn>> ParseColumnList(const QString& names, QString& unknown);
std::vector<ListColumn> RecordColumns();
