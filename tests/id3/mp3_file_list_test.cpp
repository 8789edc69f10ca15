/*
 * Exercises Mp3FileList as a sorted Qt list model: batches are merged into place, duplicates stay,
 * and a selection keeps pointing at its own path. The text shown may differ from the path stored,
 * which has to come back unchanged.
 */
#include "id3/mp3_file_list.h"
#include "support/qt_printers.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

namespace {

TEST(Mp3FileList, KeepsPathsInOrderWithCaseIgnoredAndDuplicates)
{
    Mp3FileList list;
    // Watches the model's signals and indexes through the changes below and aborts at the first
    // inconsistency.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.addPaths({"/m/b.mp3", "/m/C.mp3", "/m/a.MP3"});
    list.addPaths({"/m/B.mp3", "/m/a.mp3", "/m/d.mp3", "/m/b.mp3"});
    // Equal texts: those listed first stay first, each batch in the order it came.
    EXPECT_EQ(list.paths(), QStringList({"/m/a.MP3", "/m/a.mp3", "/m/b.mp3", "/m/B.mp3", "/m/b.mp3",
                                         "/m/C.mp3", "/m/d.mp3"}));
    EXPECT_EQ(list.rowCount(), 7);
    EXPECT_EQ(list.data(list.index(5)).toString(), "/m/C.mp3");
}

TEST(Mp3FileList, ASelectionFollowsItsRowThroughAMerge)
{
    Mp3FileList list;
    QItemSelectionModel selection(&list);
    list.addPaths({"/m/k.mp3", "/m/x.mp3"});
    selection.select(list.index(1), QItemSelectionModel::ClearAndSelect);
    // The merge gives a, b, k, x, z, so the selected x moves from row 1 to row 3. The model must
    // announce inserted rows for this; a reset would drop the selection.
    list.addPaths({"/m/a.mp3", "/m/b.mp3", "/m/z.mp3"});
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(list.path(selection.selectedRows().first().row()), "/m/x.mp3");
}

TEST(Mp3FileList, ClearEmptiesTheList)
{
    Mp3FileList list;
    list.addPaths({"/m/a.mp3"});
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    list.addPaths({});
    EXPECT_EQ(list.rowCount(), 0);
}

} // namespace

TEST(Mp3FileListNames, AStrayByteOfAPathIsShownAsTheReplacementCharacterAndKept)
{
    Mp3FileList list;
    // A lone low surrogate, 0xDC00 plus the byte 0xE9, carries a byte that is not valid UTF-8.
    const QString path = QStringLiteral("/music/caf") + QChar(0xDCE9) + QStringLiteral(".mp3");
    list.addPaths({path});
    EXPECT_EQ(list.data(list.index(0), Qt::DisplayRole).toString(),
              QString::fromUtf8("/music/caf\uFFFD.mp3"));
    EXPECT_EQ(list.path(0), path);
}
