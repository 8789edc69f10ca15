/*
 * Checks what a user reads in the main window: scroll position, status line, sort arrow, column
 * widths, the window's remembered place and the hint in an empty table. The tests fill the table
 * through createList or openBigList, or append a record directly, then compare the widgets with
 * state.table, the model behind the view. Where layout or scrolling matters they process pending
 * events before they measure, since Qt may put off such work until the event loop runs.
 */
#include "main_window_fixture.h"
#include "support/qt_printers.h"
#include "ui/catalogue_view.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

namespace {

using ReadingTest = MainWindowFixture<>;

// The status line expected for a row. The two spaces after "bytes" stay when the bit rate is
// empty, so such a line ends in "300 bytes  ".
QString rowText(const CatalogueTable& table, int row)
{
    return table.cell(row, CatalogueTable::DirectoryColumn) + table.cell(row, CatalogueTable::NameColumn) +
           QStringLiteral("  ") + table.cell(row, CatalogueTable::SizeColumn) + QStringLiteral(" bytes  ") +
           table.cell(row, CatalogueTable::BitRateColumn);
}

} // namespace

// Each round scrolls to the end of the rows the previous fill left, then runs the next fill, so a
// scroll bar at 0 afterwards is the work of that fill.
TEST_F(ReadingTest, EveryFillShowsTheTableFromItsFirstRow)
{
    openBigList(3000);
    ASSERT_EQ(state.table.rowCount(), 3000);
    writeFile(QStringLiteral("Header.txt"), "My music\r\n"); // the maintenance commands frame the list
    writeFile(QStringLiteral("Footer.txt"), "The end\r\n");
    struct Fill {
        const char* action;
        const char* input; // the answer the command asks for, if any
        int rows;
    };
    // The counts follow from the names of openBigList: every tenth of 3000 has "hit", which makes
    // 300, and "song 001" matches 00100 to 00199, which makes 100. The order matters, as each fill
    // starts from the table the one before it left. The fill with no rows stands last because the
    // loop needs rows to scroll.
    const Fill fills[] = {
        {"mnuSearch", "hit", 300},
        {"mnuRefresh", nullptr, 3000},
        {"mnuSearch", "song 001", 100},
        {"mnuLoad", nullptr, 3000},
        // A maintenance command that rewrites the list: here one that finds nothing to remove.
        {"mnuDeleteDrive", "/nowhere/", 3000},
        {"mnuDuplicate3", nullptr, 0},
    };
    for (const Fill& fill : fills) {
        SCOPED_TRACE(fill.action);
        // The comparison goes through std::string to compare the text; two const char pointers
        // would compare addresses.
        if (fill.action == std::string("mnuDuplicate3"))
            action("mnuRefresh")->trigger();
        if (fill.input)
            host.script.inputs.push_back(QString::fromLatin1(fill.input));
        if (fill.action == std::string("mnuLoad"))
            host.script.fileNames.push_back(path(QStringLiteral("big.txt")));
        // Row 0 is in view because the previous fill ended at the top. The click makes it current
        // before Ctrl+End moves to the last row.
        clickRow(0);
        QTest::keyClick(table(), Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // Without this the check for 0 below would prove nothing: a list that fits the viewport
        // never leaves 0. The shortest one scrolled here has 100 rows.
        ASSERT_GT(table()->verticalScrollBar()->value(), 0);

        action(fill.action)->trigger();
        QCoreApplication::processEvents();
        // The streamed back() is evaluated only when the assertion fails, that is when there is a
        // message to show.
        ASSERT_TRUE(host.script.messages.empty()) << host.script.messages.back().text.toStdString();
        EXPECT_EQ(state.table.rowCount(), fill.rows);
        EXPECT_EQ(table()->verticalScrollBar()->value(), 0);
        // An empty table has no row at the top and a bar range of 0, so these checks hold only for
        // fills with rows.
        if (fill.rows > 0) {
            EXPECT_EQ(table()->rowAt(0), 0);
            // The bar measures the new rows: its range is less than their count, not the old list's.
            EXPECT_LT(table()->verticalScrollBar()->maximum(), fill.rows);
            EXPECT_GT(table()->verticalScrollBar()->maximum(), 0);
        }
    }
}

TEST_F(ReadingTest, TheStatusLineShowsTheCurrentRowHoweverItBecameCurrent)
{
    openBigList(200);
    const CatalogueTable& model = state.table;
    clickRow(3);
    EXPECT_EQ(status(), rowText(model, 3));

    table()->setFocus();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* what;
    };
    // The order leaves each key room to move: Up follows two moves down, Page Up follows the jump
    // to the end. Ctrl+Home comes last, so the walk ends at row 0.
    const Key keys[] = {{Qt::Key_Down, {}, "Down"},      {Qt::Key_PageDown, {}, "Page Down"},
                        {Qt::Key_Up, {}, "Up"},          {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
                        {Qt::Key_PageUp, {}, "Page Up"}, {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"}};
    int previous = 3;
    for (const Key& key : keys) {
        SCOPED_TRACE(key.what);
        QTest::keyClick(table(), key.key, key.modifiers);
        const auto current = model.selectedRow();
        ASSERT_TRUE(current);
        // A key that moved nothing would leave the old status text in place, and that text would
        // still match its row.
        EXPECT_NE(*current, previous);
        EXPECT_EQ(status(), rowText(model, *current));
        previous = *current;
    }
    EXPECT_EQ(previous, 0);

    // A right click selects the row it names for the pop-up menu, and the status line shows it.
    auto* tools = window->findChild<QMenu*>(QStringLiteral("mnuTools"));
    // Row 5 is in view again because Ctrl+Home scrolled the table back to the top.
    clickRow(5, Qt::RightButton);
    EXPECT_TRUE(tools->isVisible());
    tools->hide();
    ASSERT_TRUE(model.selectedRow());
    EXPECT_EQ(*model.selectedRow(), 5);
    EXPECT_EQ(status(), rowText(model, 5));
}

TEST_F(ReadingTest, ABlankSeparatorRowShowsAnEmptyStatusLine)
{
    // A second b.mp3 of 300 bytes, written before createList scans the folder, gives the duplicate
    // search one pair. The table then holds the pair in rows 0 and 1 and the separator in row 2.
    writeFile(QStringLiteral("music/sub/b.mp3"), QByteArray(300, 'b'));
    createList();
    action("mnuDuplicate1")->trigger();
    ASSERT_EQ(state.table.rowCount(), 3);
    ASSERT_TRUE(state.table.isSeparator(2));
    clickRow(0);
    EXPECT_TRUE(status().endsWith(QStringLiteral("b.mp3  300 bytes  "))) << status().toStdString();
    clickRow(2);
    EXPECT_EQ(status(), "");
    // Up from the separator goes to row 1, the other b.mp3, so the status line must fill again
    // after being empty.
    QTest::keyClick(table(), Qt::Key_Up);
    EXPECT_TRUE(status().endsWith(QStringLiteral("b.mp3  300 bytes  ")));
}

TEST_F(ReadingTest, AfterCloseListNoColumnShowsASortArrow)
{
    createList();
    QHeaderView* header = table()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), int(CatalogueTable::NameColumn));
    action("mnuNew")->trigger();
    EXPECT_FALSE(header->isSortIndicatorShown());
    // Open shows it again.
    host.script.fileNames.push_back(path(QStringLiteral("list.txt")));
    action("mnuLoad")->trigger();
    EXPECT_TRUE(header->isSortIndicatorShown());
}

TEST_F(ReadingTest, LaunchOfAFileThatTheDesktopCannotOpenSaysSo)
{
    createList();
    clickRow(0);
    // The file is there, so the message below comes from the refused launch and not from a missing
    // file.
    ASSERT_TRUE(QFileInfo::exists(state.table.cell(0, 0) + state.table.cell(0, 1)));
    host.script.shellOpenResult = false; // the desktop has no program for an MP3 file
    action("mnuLaunch")->trigger();
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].title, "Launch File");
    EXPECT_EQ(host.script.messages[0].text, "No application is associated with this file type.");
    EXPECT_EQ(host.script.messages[0].icon, Icon::Stop);
}

TEST_F(ReadingTest, ColumnsFitTheirTextsAndTheExtraWidthGoesToDirectoryAndName)
{
    // A bit rate that could not be read and a size of more than 4 GiB.
    state.table.appendRecord({QStringLiteral("[unknown]"), QStringLiteral("Disk"), QStringLiteral("/music/"),
                              QStringLiteral("a.mp3"), 5'000'000'000});
    QCoreApplication::processEvents();
    QHeaderView* header = table()->horizontalHeader();
    // QTableView declares sizeHintForColumn protected while QAbstractItemView has it public, hence
    // the cast; the call is virtual and still reaches the table's own version.
    for (int column : {int(CatalogueTable::SizeColumn), int(CatalogueTable::BitRateColumn)})
        EXPECT_GE(header->sectionSize(column),
                  static_cast<QAbstractItemView*>(table())->sizeHintForColumn(column))
            << column;
    // The columns fill the table, no wider.
    int total = 0;
    for (int column = 0; column < CatalogueTable::ColumnCount; ++column)
        total += header->sectionSize(column);
    // Equality rules out both a blank strip at the right and columns that run past the edge.
    EXPECT_EQ(total, table()->viewport()->width());

    std::vector<int> before;
    for (int column = 0; column < CatalogueTable::ColumnCount; ++column)
        before.push_back(header->sectionSize(column));
    const int viewportBefore = table()->viewport()->width();
    window->resize(window->width() + 300, window->height());
    QCoreApplication::processEvents();
    // Measured on the viewport, the width the columns share, rather than assumed to be the 300
    // asked for.
    const int growth = table()->viewport()->width() - viewportBefore;
    ASSERT_GT(growth, 250);
    const int directoryGrowth = header->sectionSize(CatalogueTable::DirectoryColumn) - before[0];
    const int nameGrowth = header->sectionSize(CatalogueTable::NameColumn) - before[1];
    // With a growth of 300, each of the two columns must gain more than 75 and together exactly
    // 300.
    EXPECT_GT(directoryGrowth, growth / 4);
    EXPECT_GT(nameGrowth, growth / 4);
    EXPECT_EQ(directoryGrowth + nameGrowth, growth);
    for (int column = CatalogueTable::SizeColumn; column < CatalogueTable::ColumnCount; ++column)
        EXPECT_EQ(header->sectionSize(column), before[size_t(column)]) << column;
}

TEST_F(ReadingTest, TheUsersColumnWidthsAreKeptThroughFillsAndResizes)
{
    createList();
    QHeaderView* header = table()->horizontalHeader();
    // As the user drags the borders: the Disk Label and Name columns.
    header->resizeSection(CatalogueTable::DiskLabelColumn, 200);
    header->resizeSection(CatalogueTable::NameColumn, 150);
    // mnuNew closes the list, so mnuLoad has to come before mnuSearch, which needs an open one.
    // The file name and the search text they ask for are queued below.
    const QStringList fills = {"mnuRefresh", "mnuDuplicate1", "mnuNew", "mnuLoad", "mnuSearch"};
    host.script.fileNames.push_back(path(QStringLiteral("list.txt")));
    host.script.inputs.push_back(QStringLiteral("mp3"));
    for (const QString& fill : fills) {
        SCOPED_TRACE(fill.toStdString());
        window->action(fill)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(header->sectionSize(CatalogueTable::DiskLabelColumn), 200);
        EXPECT_EQ(header->sectionSize(CatalogueTable::NameColumn), 150);
    }
    const int size = header->sectionSize(CatalogueTable::SizeColumn);
    window->resize(window->width() + 100, window->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(CatalogueTable::DiskLabelColumn), 200);
    EXPECT_EQ(header->sectionSize(CatalogueTable::SizeColumn), size);
}

TEST_F(ReadingTest, TheWindowRemembersItsPlaceAndColumnsInTheUsersOwnSettings)
{
    createList();
    // Read before the window is moved and compared at the end, to show that place and widths are
    // not written to the list's settings.
    const QByteArray listSettings = readBytes(path(QStringLiteral("Data/lists.dat")));
    window->resize(820, 520);
    window->move(40, 30);
    QHeaderView* header = table()->horizontalHeader();
    header->resizeSection(CatalogueTable::SizeColumn, 130);
    QCoreApplication::processEvents();
    std::vector<int> widths;
    for (int column = 0; column < CatalogueTable::ColumnCount; ++column)
        widths.push_back(header->sectionSize(column));
    // Read back instead of taken as 40, 30, since the window system may put the window elsewhere.
    const QPoint place = window->pos();
    window->close();

    // The next run.
    AppState nextRun;
    // The second run shares the program folder but has its own state and host, so place and widths
    // can reach it only through what was saved.
    nextRun.programFolder = state.programFolder;
    StartUp(nextRun);
    AnsweringHost next;
    MainWindow again(nextRun, next);
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.size(), QSize(820, 520));
    EXPECT_EQ(again.pos(), place);
    QHeaderView* columns = again.findChild<QTableView*>(QStringLiteral("LV"))->horizontalHeader();
    for (int column = 0; column < CatalogueTable::ColumnCount; ++column)
        EXPECT_EQ(columns->sectionSize(column), widths[size_t(column)]) << column;

    // Kept by the user's settings, away from the program folder and the lists' settings files.
    const QString file = WindowSettings()->fileName();
    EXPECT_FALSE(file.startsWith(dir.path())) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
    // SetUp clears these settings before each test, so a file under the home folder would mean
    // wiping the user's own.
    EXPECT_FALSE(file.startsWith(QDir::homePath())) << "a test must not touch the real user's settings";
    EXPECT_EQ(readBytes(path(QStringLiteral("Data/lists.dat"))), listSettings);
}

TEST_F(ReadingTest, AFirstStartSaysWhatToDoUntilAListIsShown)
{
    auto* view = window->findChild<CatalogueView*>(QStringLiteral("LV"));
    ASSERT_TRUE(view);
    // Counts painted pixels, so the hint must really be drawn and not just be set. Pixel (2, 2) is
    // taken as the background, and of an image 300 high the rows 100 to 199 are searched.
    const auto inked = [&] {
        // Pixels of the empty table's middle that are not its background.
        const QImage image = view->viewport()->grab().toImage();
        const QColor background = image.pixelColor(2, 2);
        int count = 0;
        for (int y = image.height() / 3; y < 2 * image.height() / 3; ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != background;
        return count;
    };
    EXPECT_TRUE(view->hint().contains(QStringLiteral("Add")));
    EXPECT_TRUE(view->hint().contains(QStringLiteral("Create List")));
    EXPECT_TRUE(view->hint().contains(QStringLiteral("Open A List")));
    EXPECT_GT(inked(), 50);

    createList();
    // Only the text is checked here, as the rows of the list could add pixels of their own.
    EXPECT_TRUE(view->hint().isEmpty());
    // Closed again: no list, an empty batch, the first steps once more.
    action("mnuNew")->trigger();
    EXPECT_FALSE(view->hint().isEmpty());
    EXPECT_GT(inked(), 50);
    // A folder in the batch is the first step taken.
    host.script.folders.push_back(path(QStringLiteral("music")));
    button("cmdAdd")->click();
    EXPECT_TRUE(view->hint().isEmpty());
    // No list has been made yet, so the table is still empty and 0 means that the hint is no
    // longer painted.
    EXPECT_EQ(inked(), 0);
}

// Clearing a vector keeps its capacity, so a capacity of 0 shows that the storage itself was
// released.
TEST_F(ReadingTest, CloseListGivesBackTheRoomOfTheList)
{
    openBigList(5000);
    ASSERT_EQ(state.records.size(), 5000u);
    action("mnuNew")->trigger();
    // Emptied is not enough: the room of a million records would stay beside the next list.
    EXPECT_EQ(state.records.capacity(), 0u);
    EXPECT_EQ(state.table.rowCount(), 0);
}
