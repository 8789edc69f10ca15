#pragma once

#include "core/command/app_state.h"
#include "core/list/catalogue_record.h"

#include <functional>

class Host;

// The removal procedure that Delete Item by Drive Letter and Delete Item by Disk Label share. It
// runs the checks with their messages under `title`, empties the table and the path batch, asks
// for the answer, then drops every record of the data file that `matches` the answer, rewrites the
// data file and the list text file from the rest and shows them. An empty answer ends it with the
// files untouched. `answered` sees the answer, also an empty one, before the records are read.
struct RemovalQuestion {
    QString title;    // the message boxes'
    QString askTitle; // the input box's
    QString prompt;
    QString proposed;
    QString command; // the journal's name of the command: "delete-drive", "delete-label"
};
using RecordMatch = std::function<bool(const CatalogueRecord& record, const QString& answer)>;

void RemoveRecords(AppState& state, Host& host, const RemovalQuestion& question, const RecordMatch& matches,
                   const std::function<void(const QString& answer)>& answered = {});
