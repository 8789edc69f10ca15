#include "ui/commands/table_commands.h"

#include "core/command/app_state.h"
#include "core/command/host.h"
#include "core/table/catalogue_table.h"

void ColumnClick(CatalogueTable& table, int& rememberedSortColumn, int column)
{
    const int clicked = column - 1;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (clicked == rememberedSortColumn)
        order = table.sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    table.sort(clicked, order);
    rememberedSortColumn = clicked;
}

void RowClick(AppState& state, Host& host)
{
    const CatalogueTable& table = state.table;
    const auto row = table.selectedRow();
    if (!row)
        return;
    // A blank separator row of a duplicate list names no file.
    if (table.isSeparator(*row)) {
        host.setStatus(QString());
        return;
    }
    host.setStatus(table.cell(*row, CatalogueTable::DirectoryColumn) +
                   table.cell(*row, CatalogueTable::NameColumn) + QStringLiteral("  ") +
                   table.cell(*row, CatalogueTable::SizeColumn) + QStringLiteral(" bytes") +
                   QStringLiteral("  ") + table.cell(*row, CatalogueTable::BitRateColumn));
}

void LaunchFile(AppState& state, Host& host)
{
    const QString title = QStringLiteral("Launch File");
    const CatalogueTable& table = state.table;
    const auto row = table.selectedRow();
    ShellError error;
    // A separator row names no file; the shell is not asked to open an empty path.
    if (row && !table.isSeparator(*row) &&
        host.shellOpen(table.cell(*row, CatalogueTable::DirectoryColumn) +
                           table.cell(*row, CatalogueTable::NameColumn),
                       &error))
        return;
    // A file that is there but that the desktop cannot open is not said to be missing.
    const bool missing = !row || table.isSeparator(*row) || error.code == ShellResult::FileNotFound ||
                         error.code == ShellResult::PathNotFound;
    host.message(title,
                 missing ? QStringLiteral("An error occured. Please make sure file exists on path.")
                         : error.description,
                 Icon::Stop);
}

void CopyFileName(AppState& state, Host& host)
{
    const CatalogueTable& table = state.table;
    if (const auto row = table.selectedRow())
        host.setClipboardText(table.cell(*row, CatalogueTable::NameColumn));
}
