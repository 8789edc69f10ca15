/*
 * Keeps a copy of the open list's identity, settings and disk label, and after a stopped scan puts
 * them back and refills the table from disk. The copy has to be taken before the command clears
 * the label or opens another list; records and lines are not copied but read again.
 */
#include "building/list_before_scan.h"

#include "core/command/host.h"
#include "core/command/program_identity.h"
#include "core/command/user_texts.h"
#include "core/list/data_file.h"
#include "core/table/catalogue_fill.h"
#include "core/table/catalogue_table.h"
#include "platform/failure.h"

#include <QDir>

ListBeforeScan::ListBeforeScan(const AppState& state)
    : list_(state.openList), settings_(state.settings), diskLabel_(state.diskLabel)
{
}

void ListBeforeScan::showAgain(AppState& state, Host& host) const
{
    const QString stopped = QStringLiteral("Scan stopped.");
    state.openList = list_;
    state.settings = settings_;
    state.diskLabel = diskLabel_;
    host.setCaption(list_.path.isEmpty() ? kProgramName
                                         : kCaptionPrefix + QDir::toNativeSeparators(list_.path));

    CatalogueTable& table = state.table;
    table.setSortingEnabled(false);
    table.clear();
    state.releaseList();
    // No list was open before the scan, so the table stays empty.
    if (list_.path.isEmpty()) {
        host.setStatus(stopped);
        return;
    }
    BusyPointer busy(host);
    try {
        state.records = LoadDataFile(state.openDataFilePath()).records;
        const QString total = FillCatalogueTable(table, state.records);
        // Set while sorting is still off, so the filled rows are sorted once.
        table.setSortColumn(CatalogueTable::NameColumn);
        table.setSortingEnabled(true);
        state.listLines = ListLineBuffer::load(list_.path);
        host.setStatus(stopped + QStringLiteral("  ") + total);
    } catch (const CommandFailure&) {
        // A list that could not be read before the scan cannot be read now either: nothing shows.
        table.setSortingEnabled(false);
        // The lines load after the fill, so a failure there would leave rows behind.
        table.clear();
        state.releaseList();
        host.setStatus(stopped);
    }
}
