#pragma once

#include "core/command/app_state.h"
#include "core/list/audio_fields.h"
#include "library/tag_cache.h"

#include <QString>

#include <memory>
#include <vector>

class CatalogueTable;

// The tag columns the main table shows after the five: the user's choice, kept from one run to the
// next, and the open list's tags they show, read again from its database after every command.
class TagColumns {
public:
    TagColumns(const AppState& state, CatalogueTable& table);

    const std::vector<ListColumn>& chosen() const { return chosen_; }
    // The five and the chosen, as the table shows them (for Export CSV).
    std::vector<ListColumn> shown() const;
    void choose(std::vector<ListColumn> columns);
    // Shows the open list's tags, read again when the list or its database changed since they were
    // last read; the columns stay empty when they cannot be read.
    void refresh();

private:
    const AppState& state_;
    CatalogueTable& table_;
    std::vector<ListColumn> chosen_;
    std::shared_ptr<TagCache> tags_;
    QString readFrom_; // the database the tags were read from, with its stamp then
    qint64 readSize_ = -1;
    qint64 readModified_ = -1;
    std::vector<ListColumn> shownColumns_; // the columns the table shows now
};
