/*
 * Checks a table whose extra column gets its texts and sort keys from callbacks. The fixture
 * appends four files and a blank row, then installs callbacks that look the year up by directory
 * plus name. The tests read the column through cell, data and headerData, sort by it both ways,
 * and finally take it away again.
 */
#include "core/table/catalogue_table.h"
#include "support/qt_printers.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// A table of four files with one extra column, a year from a lookup by path, sorted as a number.
class ExtraColumnsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first pair sets the element type, so the braces after it convert to the same pair.
        // The files are out of name order, which lets a sort show.
        for (const auto& [name, size] :
             {std::pair{"b.flac", 20}, {"a.mp3", 10}, {"d.ogg", 40}, {"c.opus", 30}})
            table.appendRecord({{}, "DISK", "/m/", name, size});
        table.appendBlank();
        years = {{"/m/a.mp3", "1999"}, {"/m/b.flac", "1975"}, {"/m/c.opus", "2003"}};
        CatalogueTable::ExtraColumns extra;
        extra.titles = {"Year"};
        // Extra columns are counted from 0 here, so the table's column ColumnCount arrives as
        // column 0.
        extra.cell = [this](const QString& directory, const QString& name, qint64, int column) {
            ++asked;
            return column == 0 ? years.value(directory + name) : QString();
        };
        // Padding to six characters makes text order equal number order: "1975" becomes "001975".
        // A file with no year gets "000000" and so comes before the dated ones.
        extra.sortKey = [this](const QString& directory, const QString& name, qint64 size, int column) {
            return extraCell(directory, name, size, column).rightJustified(6, u'0');
        };
        table.setExtraColumns(extra);
    }
    QString extraCell(const QString& directory, const QString& name, qint64, int) const
    {
        return years.value(directory + name);
    }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < table.rowCount(); ++row)
            texts << table.cell(row, c);
        return texts;
    }

    CatalogueTable table;
    QHash<QString, QString> years;
    int asked = 0;
};

} // namespace

TEST_F(ExtraColumnsTest, ShowAfterTheFiveWithTheirTitles)
{
    EXPECT_EQ(table.columnCount(), CatalogueTable::ColumnCount + 1);
    EXPECT_EQ(table.headerData(CatalogueTable::ColumnCount, Qt::Horizontal).toString(), "Year");
    EXPECT_EQ(table.headerData(CatalogueTable::NameColumn, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(column(CatalogueTable::ColumnCount), QStringList({"1975", "1999", "", "2003", ""}));
    EXPECT_EQ(table.data(table.index(0, CatalogueTable::ColumnCount)).toString(), "1975");
    EXPECT_EQ(table.cell(4, CatalogueTable::ColumnCount), "") << "a separator row asks nothing";
}

TEST_F(ExtraColumnsTest, SortByTheirKeysBothWaysAndBackToTheFive)
{
    table.sort(CatalogueTable::ColumnCount, Qt::AscendingOrder);
    // The blank row comes before even d.ogg, whose key is all zeros; descending order puts it
    // last.
    EXPECT_EQ(column(CatalogueTable::NameColumn), QStringList({"", "d.ogg", "b.flac", "a.mp3", "c.opus"}));
    table.sort(CatalogueTable::ColumnCount, Qt::DescendingOrder);
    EXPECT_EQ(column(CatalogueTable::NameColumn), QStringList({"c.opus", "a.mp3", "b.flac", "d.ogg", ""}));
    // Gone again: the table sorts by Name and shows the five.
    table.setExtraColumns({});
    // The table was sorted by the column now removed, so its sort column has to move to one that
    // still exists.
    EXPECT_EQ(table.columnCount(), CatalogueTable::ColumnCount);
    EXPECT_EQ(table.sortColumn(), CatalogueTable::NameColumn);
}
