/*
 * Checks how the catalogue table sorts, selects and removes rows. Records are put in unsorted,
 * then sorting is switched on and cells are read back by their visible row.
 */
#include "core/catalogue_table.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

CatalogueRecord rec(const char* dir, const char* name, qint64 size = 1)
{
    return CatalogueRecord{{}, {}, QString::fromUtf8(dir), QString::fromUtf8(name), size};
}

QStringList names(const CatalogueTable& table)
{
    QStringList result;
    for (int row = 0; row < table.rowCount(); ++row)
        result << table.cell(row, CatalogueTable::NameColumn);
    return result;
}

} // namespace

TEST(CatalogueTable, SortsByFoldedTextStablyAndKeepsTheSelectedRecord)
{
    CatalogueTable table;
    // Watches the model's signals during the test and aborts on an inconsistency between them and
    // the rows.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
    table.fillFromRecords(
        {rec("/b/", "beta"), rec("/a/", "Alpha"), rec("/c/", "alpha"), rec("/d/", "Gamma")});
    EXPECT_EQ(names(table), QStringList({"beta", "Alpha", "alpha", "Gamma"}));

    table.setSelectedRow(2); // the second "alpha"
    table.setSortColumn(CatalogueTable::NameColumn);
    table.setSortingEnabled(true);
    EXPECT_EQ(names(table), QStringList({"Alpha", "alpha", "beta", "Gamma"}));
    ASSERT_TRUE(table.selectedRow());
    // The selection follows its record, not its row: the second alpha moves from row 2 to row 1.
    EXPECT_EQ(table.cell(*table.selectedRow(), CatalogueTable::DirectoryColumn), "/c/");

    table.setSortOrder(Qt::DescendingOrder);
    // Descending order does not reverse equal names: Alpha still precedes alpha.
    EXPECT_EQ(names(table), QStringList({"Gamma", "beta", "Alpha", "alpha"}));
}

TEST(CatalogueTable, SizesSortAsTextAndSeparatorsHaveNoTexts)
{
    CatalogueTable table;
    table.appendRecord(rec("/", "a", 20));
    table.appendBlank();
    table.appendRecord(rec("/", "b", 100));
    EXPECT_TRUE(table.isSeparator(1));
    EXPECT_EQ(table.cell(1, CatalogueTable::SizeColumn), "");
    table.setSortColumn(CatalogueTable::SizeColumn);
    table.setSortingEnabled(true);
    // Sizes compare as text, so the separator's empty text comes first and 100 stands before 20.
    EXPECT_EQ(table.cell(0, CatalogueTable::SizeColumn), "");
    EXPECT_EQ(table.cell(1, CatalogueTable::SizeColumn), "100");
    EXPECT_EQ(table.cell(2, CatalogueTable::SizeColumn), "20");
}

TEST(CatalogueTable, RemovingARowKeepsTheOthersInPlace)
{
    CatalogueTable table;
    table.fillFromRecords({rec("/", "c"), rec("/", "a"), rec("/", "b")});
    table.setSortingEnabled(true);
    table.setSelectedRow(2); // "c"
    table.removeRow(0);      // "a"
    EXPECT_EQ(names(table), QStringList({"b", "c"}));
    // Sorted as a, b, c, the selected c moves from row 2 to row 1 once a is gone. Removing c
    // itself then clears the selection.
    EXPECT_EQ(table.selectedRow(), 1);
    table.removeRow(1);
    EXPECT_FALSE(table.selectedRow());
}
