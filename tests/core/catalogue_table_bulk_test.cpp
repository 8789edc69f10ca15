/*
 * Checks that a batch of record pointers lands after the rows already in the table, in batch
 * order, and in sorted places once sorting is on.
 */
#include "core/catalogue_table.h"
#include "support/qt_printers.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

QStringList names(const CatalogueTable& table)
{
    QStringList result;
    for (int row = 0; row < table.rowCount(); ++row)
        result << (table.isSeparator(row) ? QStringLiteral("-")
                                          : table.cell(row, CatalogueTable::NameColumn));
    return result;
}

} // namespace

TEST(CatalogueTableBulk, AppendsRecordsAndBlanksAfterTheRowsAlreadyThere)
{
    CatalogueTable table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const CatalogueRecord b{{}, {}, "/", "b", 2};
    const CatalogueRecord a{{}, {}, "/", "a", 1};
    table.appendRecord(b);
    // A null pointer stands for a blank row; the empty batch after it must add nothing.
    table.appendRecords({&b, &a, nullptr});
    table.appendRecords({});
    EXPECT_EQ(names(table), QStringList({"b", "b", "a", "-"}));
    EXPECT_TRUE(table.isSeparator(3));
    EXPECT_EQ(table.cell(3, CatalogueTable::DirectoryColumn), "");
    EXPECT_EQ(table.record(2), a);

    // With sorting on the new rows take their sorted places.
    table.setSortingEnabled(true);
    table.appendRecords({&a, &b});
    // The blank leads because its text is empty, which sorts below "a".
    EXPECT_EQ(names(table), QStringList({"-", "a", "a", "b", "b", "b"}));
}
