#include "viewing/search.h"

#include "core/host.h"
#include "core/user_texts.h"
#include "viewing/data_file_check.h"
#include "viewing/result_rows.h"

namespace {

const QString kNoListText = QStringLiteral("Please open or creat a list first.");

struct Walk {
    bool yieldPerRecord;
    QString countSuffix; // after "Found  " and the count while the walk runs
};

// Replaces the table's rows by the records that match, in one walk over the record table, then
// sorts once by Name in the table's present direction. Returns the number of matches.
template <typename Matches>
qint64 ShowMatches(const AppState& state, Host& host, const Walk& walk, Matches matches)
{
    BusyPointer busy(host);
    CatalogueTable& table = host.table();
    table.setSortingEnabled(false); // off while the rows come in
    table.clear();
    qint64 count = 0;
    {
        ResultRows rows(table); // gone before the sort
        for (const CatalogueRecord& record : state.records) {
            if (walk.yieldPerRecord)
                host.yield();
            if (!matches(record))
                continue;
            rows.add(record);
            ++count;
            host.setStatus(QStringLiteral("Found  ") + QString::number(count) + walk.countSuffix);
        }
        rows.flush();
    }
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
    return count;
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
        host.message(QStringLiteral("Search list"), kDataFileNotFound, Icon::Stop);
        return;
    }
    const QString text = host.input(title, QStringLiteral("Enter word(s) to search."));
    if (text.isEmpty())
        return;

    const qint64 count = ShowMatches(state, host, {false, QString()}, [&](const CatalogueRecord& record) {
        return record.FileName.contains(text, Qt::CaseInsensitive);
    });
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

    // The whole label must match, lower-cased as typed: nothing is trimmed.
    const QString wanted = label.toLower();
    const qint64 count =
        ShowMatches(state, host, {true, QStringLiteral(" file(s)")},
                    [&](const CatalogueRecord& record) { return record.DiskLabel.toLower() == wanted; });
    host.setStatus(QStringLiteral("Done! Total: ") + QString::number(count) +
                   QStringLiteral(" files. Refresh to reload list."));
}
