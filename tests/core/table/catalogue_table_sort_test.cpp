#include "core/table/catalogue_table.h"
#include "core/text/case_order.h"
#include "support/qt_printers.h"
#include "support/reference_case_order.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

CatalogueRecord rec(const QString& dir, const QString& name, qint64 size = 1, const QString& bitRate = {},
                    const QString& label = {})
{
    return CatalogueRecord{bitRate, label, dir, name, size};
}

QStringList column(const CatalogueTable& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << table.cell(row, column);
    return texts;
}

// What the order must be: the folded texts by code point, equal texts in the order they came.
QStringList expectedOrder(const QStringList& texts, bool descending)
{
    std::vector<qsizetype> order = ReferenceCaseIgnoredOrder(texts);
    if (descending) {
        // Reverse the groups of equal texts but keep each group's own order.
        std::vector<qsizetype> reversed;
        for (size_t end = order.size(); end > 0;) {
            size_t begin = end - 1;
            while (begin > 0 && CompareByCodePoint(CaseFolded(texts[order[begin - 1]]),
                                                   CaseFolded(texts[order[end - 1]])) == 0)
                --begin;
            reversed.insert(reversed.end(), order.begin() + begin, order.begin() + end);
            end = begin;
        }
        order = reversed;
    }
    QStringList result;
    for (qsizetype i : order)
        result << texts[i];
    return result;
}

} // namespace

TEST(CatalogueTableSort, TextBeyondTheBasicPlaneSortsByCodePoint)
{
    // U+FF21 (fullwidth A) is below U+1F600 as a code point, above it as a UTF-16 unit.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80.mp3");
    const QString fullwidth = QString::fromUtf8("\xEF\xBC\xA1.mp3");
    CatalogueTable table;
    table.fillFromRecords(
        {rec("/", emoji), rec("/", fullwidth), rec("/", "z.mp3"), rec("/", QString::fromUtf8("Ä.mp3"))});
    table.sort(CatalogueTable::NameColumn, Qt::AscendingOrder);
    EXPECT_EQ(column(table, 1), QStringList({"z.mp3", QString::fromUtf8("Ä.mp3"), fullwidth, emoji}));
}

TEST(CatalogueTableSort, EveryColumnSortsLikeTheReferenceInBothDirections)
{
    // Enough rows for the sort to go parallel, with many equal and case-different texts.
    QRandomGenerator random(7);
    const QStringList words = {"Rock",
                               "rock",
                               "ROCK",
                               "pop",
                               "Jazz",
                               QString::fromUtf8("Ärger"),
                               QString::fromUtf8("ärger"),
                               "a",
                               "",
                               "Blues Vol 2",
                               "blues vol 2"};
    RecordTable records;
    for (int i = 0; i < 150000; ++i) {
        const auto word = [&] { return words[random.bounded(int(words.size()))]; };
        records.push_back(rec(QStringLiteral("/m/%1/").arg(word()),
                              word() + QString::number(random.bounded(50)), random.bounded(100000), word(),
                              word()));
    }
    CatalogueTable table;
    table.fillFromRecords(records);
    for (int c = 0; c < CatalogueTable::ColumnCount; ++c) {
        const QStringList unsorted = column(table, c);
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << c << (descending ? " descending" : " ascending"));
            table.sort(c, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            ASSERT_EQ(column(table, c), expectedOrder(unsorted, descending));
            table.setSortingEnabled(false);
            table.fillFromRecords(records);
        }
    }
    // Equal names keep their scan order: the directories of one name follow the records.
    table.sort(CatalogueTable::NameColumn, Qt::AscendingOrder);
    qint64 lastRecord = -1;
    const QString first = table.cell(0, 1);
    for (int row = 0; row < table.rowCount() && table.cell(row, 1) == first; ++row) {
        const CatalogueRecord shown = table.record(row);
        const auto at = std::find(records.begin() + (lastRecord + 1), records.end(), shown);
        ASSERT_NE(at, records.end());
        lastRecord = at - records.begin();
    }
}

TEST(CatalogueTableSort, RowsGiveBackTheirRecordsAndCellsChangeOneRow)
{
    const RecordTable records = {rec("/a/", "one.mp3", 5000000000, "[128K]", "Disk 1"),
                                 rec("/a/", "two.mp3", 7), rec("/b/", "three.mp3", 9, "[unknown]", "Disk 1")};
    CatalogueTable table;
    table.fillFromRecords(records);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table.record(row), records[row]);
    EXPECT_EQ(table.cell(0, CatalogueTable::SizeColumn), "5000000000");

    table.setCell(1, CatalogueTable::DirectoryColumn, QStringLiteral("/c/"));
    table.setCell(1, CatalogueTable::DiskLabelColumn, QStringLiteral("Disk 2"));
    EXPECT_EQ(table.record(0).Directory, "/a/");
    EXPECT_EQ(table.record(1), rec("/c/", "two.mp3", 7, {}, "Disk 2"));
    EXPECT_EQ(table.record(2).DiskLabel, "Disk 1");

    table.sort(CatalogueTable::DirectoryColumn, Qt::DescendingOrder);
    EXPECT_EQ(column(table, 0), QStringList({"/c/", "/b/", "/a/"}));
    table.clear();
    table.appendRecord(records[1]);
    EXPECT_EQ(table.record(0), records[1]);
}
