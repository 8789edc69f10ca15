#include "viewing/search.h"

#include "core/host.h"
#include "viewing/data_file_check.h"
#include "viewing/result_rows.h"

namespace {

const QString kNoListText = QStringLiteral("Please open or creat a list first.");

// Clears the table for a result; sorting stays off while rows come in.
void StartResult(CatalogueTable& table)
{
    table.setSortingEnabled(false);
    table.clear();
}

// Sorts once, by Name in the table's present direction.
void EndResult(CatalogueTable& table, ResultRows& rows)
{
    rows.flush();
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
}

} // namespace

void SearchList(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Search List");
    if (state.openList.path.isEmpty()) {
        host.message(title, kNoListText, Icon::Stop);
        return;
    }
    if (!OpenDataFileExists(state)) {
        host.message(QStringLiteral("Search list"), QStringLiteral("Data file not found. Cannot continue."),
                     Icon::Stop);
        return;
    }
    const QString text = host.input(title, QStringLiteral("Enter word(s) to search."));
    if (text.isEmpty())
        return;

    BusyPointer busy(host);
    CatalogueTable& table = host.table();
    StartResult(table);
    ResultRows rows(table);
    qint64 count = 0;
    for (const CatalogueRecord& record : state.records) {
        if (!record.FileName.contains(text, Qt::CaseInsensitive))
            continue;
        rows.add(record);
        ++count;
        host.setStatus(QStringLiteral("Found  ") + QString::number(count));
    }
    EndResult(table, rows);
    host.setStatus(QStringLiteral("Total ") + QString::number(count) +
                   QStringLiteral(" matched file(s) found"));
}

void SearchDisk(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Search For A Disk");
    if (state.openList.path.isEmpty()) {
        host.message(title, kNoListText, Icon::Stop);
        return;
    }
    const QString label = host.input(title, QStringLiteral("Enter disk label to search."));
    if (label.isEmpty())
        return;

    BusyPointer busy(host);
    CatalogueTable& table = host.table();
    StartResult(table);
    ResultRows rows(table);
    qint64 count = 0;
    // The whole label must match, lower-cased as typed: nothing is trimmed.
    const QString wanted = label.toLower();
    for (const CatalogueRecord& record : state.records) {
        host.yield();
        if (record.DiskLabel.toLower() != wanted)
            continue;
        rows.add(record);
        ++count;
        host.setStatus(QStringLiteral("Found  ") + QString::number(count) + QStringLiteral(" file(s)"));
    }
    EndResult(table, rows);
    host.setStatus(QStringLiteral("Done! Total: ") + QString::number(count) +
                   QStringLiteral(" files. Refresh to reload list."));
}
