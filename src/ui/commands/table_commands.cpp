#include "ui/commands/table_commands.h"

#include "core/catalogue_table.h"
#include "core/host.h"

void ColumnClick(CatalogueTable& table, int& rememberedSortColumn, int column)
{
    const int clicked = column - 1;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (clicked == rememberedSortColumn)
        order = table.sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    table.sort(clicked, order);
    rememberedSortColumn = clicked;
}

void RowClick(Host& host)
{
    const CatalogueTable& table = host.table();
    const auto row = table.selectedRow();
    if (!row)
        return;
    host.setStatus(table.cell(*row, CatalogueTable::DirectoryColumn) +
                   table.cell(*row, CatalogueTable::NameColumn) + QStringLiteral("  ") +
                   table.cell(*row, CatalogueTable::SizeColumn) + QStringLiteral(" bytes") +
                   QStringLiteral("  ") + table.cell(*row, CatalogueTable::BitRateColumn));
}

void LaunchFile(Host& host)
{
    const CatalogueTable& table = host.table();
    const auto row = table.selectedRow();
    // A separator row names no file; the shell is not asked to open an empty path.
    if (!row || table.isSeparator(*row) ||
        !host.shellOpen(table.cell(*row, CatalogueTable::DirectoryColumn) +
                        table.cell(*row, CatalogueTable::NameColumn)))
        host.message(QStringLiteral("Launch File"),
                     QStringLiteral("An error occured. Please make sure file exists on path."), Icon::Stop);
}

void CopyFileName(Host& host)
{
    const CatalogueTable& table = host.table();
    if (const auto row = table.selectedRow())
        host.setClipboardText(table.cell(*row, CatalogueTable::NameColumn));
}
