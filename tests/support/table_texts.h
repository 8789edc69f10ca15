#pragma once

#include "core/table/catalogue_table.h"

#include <QStringList>

// One column of the catalogue table in display order.
inline QStringList ColumnTexts(const CatalogueTable& table, int column = CatalogueTable::NameColumn)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << table.cell(row, column);
    return texts;
}
