#include "main_window_fixture.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

namespace {

using ReadingTest = MainWindowFixture<>;

QString rowText(const CatalogueTable& table, int row)
{
    return table.cell(row, CatalogueTable::DirectoryColumn) + table.cell(row, CatalogueTable::NameColumn) +
           QStringLiteral("  ") + table.cell(row, CatalogueTable::SizeColumn) + QStringLiteral(" bytes  ") +
           table.cell(row, CatalogueTable::BitRateColumn);
}

} // namespace

TEST_F(ReadingTest, EveryFillShowsTheTableFromItsFirstRow)
{
    openBigList(3000);
    ASSERT_EQ(host.table().rowCount(), 3000);
    struct Fill {
        const char* action;
        const char* input; // the answer the command asks for, if any
        int rows;
    };
    const Fill fills[] = {
        {"mnuSearch", "hit", 300},  {"mnuRefresh", nullptr, 3000}, {"mnuSearch", "song 001", 100},
        {"mnuLoad", nullptr, 3000}, {"mnuDuplicate3", nullptr, 0},
    };
    for (const Fill& fill : fills) {
        SCOPED_TRACE(fill.action);
        if (fill.action == std::string("mnuDuplicate3"))
            action("mnuRefresh")->trigger();
        if (fill.input)
            host.script.inputs.push_back(QString::fromLatin1(fill.input));
        if (fill.action == std::string("mnuLoad"))
            host.script.fileNames.push_back(path(QStringLiteral("big.txt")));
        clickRow(0);
        QTest::keyClick(table(), Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ASSERT_GT(table()->verticalScrollBar()->value(), 0);

        action(fill.action)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(host.table().rowCount(), fill.rows);
        EXPECT_EQ(table()->verticalScrollBar()->value(), 0);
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
    const CatalogueTable& model = host.table();
    clickRow(3);
    EXPECT_EQ(status(), rowText(model, 3));

    table()->setFocus();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* what;
    };
    const Key keys[] = {{Qt::Key_Down, {}, "Down"},      {Qt::Key_PageDown, {}, "Page Down"},
                        {Qt::Key_Up, {}, "Up"},          {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
                        {Qt::Key_PageUp, {}, "Page Up"}, {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"}};
    int previous = 3;
    for (const Key& key : keys) {
        SCOPED_TRACE(key.what);
        QTest::keyClick(table(), key.key, key.modifiers);
        const auto current = model.selectedRow();
        ASSERT_TRUE(current);
        EXPECT_NE(*current, previous);
        EXPECT_EQ(status(), rowText(model, *current));
        previous = *current;
    }
    EXPECT_EQ(previous, 0);

    // A right click selects the row it names for the pop-up menu, and the status line shows it.
    auto* tools = window->findChild<QMenu*>(QStringLiteral("mnuTools"));
    clickRow(5, Qt::RightButton);
    EXPECT_TRUE(tools->isVisible());
    tools->hide();
    ASSERT_TRUE(model.selectedRow());
    EXPECT_EQ(*model.selectedRow(), 5);
    EXPECT_EQ(status(), rowText(model, 5));
}

TEST_F(ReadingTest, ABlankSeparatorRowShowsAnEmptyStatusLine)
{
    writeFile(QStringLiteral("music/sub/b.mp3"), QByteArray(300, 'b'));
    createList();
    action("mnuDuplicate1")->trigger();
    ASSERT_EQ(host.table().rowCount(), 3);
    ASSERT_TRUE(host.table().isSeparator(2));
    clickRow(0);
    EXPECT_TRUE(status().endsWith(QStringLiteral("b.mp3  300 bytes  "))) << status().toStdString();
    clickRow(2);
    EXPECT_EQ(status(), "");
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
    ASSERT_TRUE(QFileInfo::exists(host.table().cell(0, 0) + host.table().cell(0, 1)));
    host.script.shellOpenResult = false; // the desktop has no program for an MP3 file
    action("mnuLaunch")->trigger();
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].title, "Launch File");
    EXPECT_EQ(host.script.messages[0].text, "No application is associated with this file type.");
    EXPECT_EQ(host.script.messages[0].icon, Icon::Stop);
}
