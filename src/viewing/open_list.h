#pragma once

#include "core/command/app_state.h"

#include <optional>

class Host;

void OpenList(AppState& state, Host& host); // Open A List
// What Open leaves in the table: the records sorted by Name, or nothing, for a caller that fills
// the table with something else straight after (a search or the duplicates of a script).
enum class OpenedTable { SortedRecords, Empty };
// Open A List with its outcome, for callers that go on with the list: true when it is open with
// its records, settings and every line; false when the user cancelled or Open stopped. A failure
// that shows no message leaves its reason in `failure` when given.
bool TryOpenList(AppState& state, Host& host, QString* failure = nullptr,
                 OpenedTable opened = OpenedTable::SortedRecords);
// An order of the table the user chose by a header click.
struct ChosenSort {
    int column = 0;
    Qt::SortOrder order = Qt::AscendingOrder;
};
// Refresh List: the record table again, in record order, or in the order the user chose.
// The same for a list file named already (a recent list, a file dropped on the table), without the
// dialog.
bool OpenListFile(AppState& state, Host& host, const QString& path, QString* failure = nullptr,
                  OpenedTable opened = OpenedTable::SortedRecords);
void RefreshList(AppState& state, Host& host, std::optional<ChosenSort> sort = std::nullopt);
void CloseList(AppState& state, Host& host); // Close List
