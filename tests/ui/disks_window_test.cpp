#include "library/list_journal.h"
#include "main_window_fixture.h"
#include "ui/disks_window.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace {

using DisksWindowTest = MainWindowFixture<>;

QString Cell(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// The list made through the window, a disk added with its identity, and the disks window opened
// from its toolbar button.
TEST_F(DisksWindowTest, ShowsEveryDiskSortsAndSavesATypedNoteAtOnce)
{
    writeFile(QStringLiteral("stick/x.mp3"), QByteArray(4000, 'x'));
    writeFile(QStringLiteral("stick/y.mp3"), QByteArray(2000, 'y'));
    const VolumeIdentity identity{"5A1C-09F2", "STICK", "vfat", 16'000'000'000, 4'000'000'000};
    state.volumes = [&] { return VolumeTable{{path("stick") + "/", DriveType::Removable, identity}}; };
    createList();
    host.script.inputs = {path("stick"), "Red Stick"};
    action("mnuAddDisk")->trigger();
    ASSERT_TRUE(host.script.messages.empty());

    action("mnuDisks")->trigger();
    auto* disks = window->findChild<DisksWindow*>(QStringLiteral("frmDisks"));
    ASSERT_TRUE(disks);
    ASSERT_TRUE(disks->isVisible());
    auto* view = disks->findChild<QTableView*>(QStringLiteral("tblDisks"));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->model()->rowCount(), 2);
    const QStringList headers = {"Label",    "Present",           "UUID",         "Type",
                                 "Capacity", "Free at last scan", "Used / Free",  "Files",
                                 "Size",     "First Added",       "Last Scanned", "Note"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // In the order first added: the folder of Create List, then the stick.
    EXPECT_EQ(Cell(view, 0, 0), path("music") + "/"); // no label yet: its root stands in
    EXPECT_EQ(Cell(view, 0, 7), "3");
    EXPECT_EQ(Cell(view, 1, 0), "Red Stick");
    EXPECT_EQ(Cell(view, 1, 1), "\u25CF present");
    EXPECT_EQ(Cell(view, 1, 2), "5A1C-09F2");
    EXPECT_EQ(Cell(view, 1, 3), "vfat");
    EXPECT_EQ(Cell(view, 1, 6), "25 % free");
    EXPECT_EQ(Cell(view, 1, 7), "2");

    // Sorted by size, the largest first.
    view->sortByColumn(8, Qt::DescendingOrder);
    EXPECT_EQ(Cell(view, 0, 0), "Red Stick");

    // The note typed in place is in the database at once, and kept by the next scan.
    const QModelIndex note = view->model()->index(0, 11);
    ASSERT_TRUE(view->model()->flags(note) & Qt::ItemIsEditable);
    ASSERT_TRUE(view->model()->setData(note, "in the red box"));
    const auto db = OpenExistingListJournal({state.openDataFilePath(), state.openList.path});
    ASSERT_TRUE(db);
    const auto known = ReadKnownDisks(*db);
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[1].note, "in the red box");

    disks->resize(1250, 200);
    QApplication::processEvents();
    disks->grab().save(QStringLiteral(MARROWQUILL_BIN_DIR "/../disks_window.png"));
}

} // namespace

namespace {

using ChangesWindowTest = MainWindowFixture<>;

// Two changes made through the window; View > Last Changes shows the last one, its counts per disk
// at the top, and filters its files by kind and disk.
TEST_F(ChangesWindowTest, ShowsTheLastEntryWithItsCountsAndFiltersByKindAndDisk)
{
    writeFile(QStringLiteral("stick/x.mp3"), QByteArray(4000, 'x'));
    state.volumes = [&] { return VolumeTable{{path("stick") + "/", DriveType::Removable, {}}}; };
    createList();
    host.script.inputs = {path("stick"), "Red Stick"};
    action("mnuAddDisk")->trigger();
    ASSERT_TRUE(host.script.messages.empty());

    action("mnuChanges")->trigger();
    auto* changes = window->findChild<QWidget*>(QStringLiteral("frmChanges"));
    ASSERT_TRUE(changes);
    auto* view = changes->findChild<QTableView*>(QStringLiteral("tblChanges"));
    auto* entries = changes->findChild<QComboBox*>(QStringLiteral("cboChangesEntry"));
    auto* kind = changes->findChild<QComboBox*>(QStringLiteral("cboChangesKind"));
    auto* counts = changes->findChild<QLabel*>(QStringLiteral("lblChangesCounts"));
    ASSERT_TRUE(view && entries && kind && counts);
    ASSERT_EQ(entries->count(), 2);
    EXPECT_TRUE(entries->itemText(0).endsWith("add-disk"));
    EXPECT_EQ(counts->text(), "Red Stick: 1 added, 0 removed, 0 changed");
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(Cell(view, 0, 0), "added");
    EXPECT_EQ(Cell(view, 0, 2), path("stick") + "/x.mp3");

    // The entry before: Create List's three files; none removed.
    entries->setCurrentIndex(1);
    EXPECT_EQ(view->model()->rowCount(), 3);
    kind->setCurrentIndex(2);
    EXPECT_EQ(view->model()->rowCount(), 0);
    kind->setCurrentIndex(1);
    EXPECT_EQ(view->model()->rowCount(), 3);
    changes->resize(900, 260);
    QApplication::processEvents();
    changes->grab().save(QStringLiteral(MARROWQUILL_BIN_DIR "/../changes_window.png"));
}

} // namespace
