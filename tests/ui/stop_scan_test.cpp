#include "main_window_fixture.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QHash>
#include <QLabel>

#include <algorithm>
#include <functional>

namespace {

// Lets the test act at a yield of a running command, as a user acts while a scan runs.
class ActingHost : public AnsweringHost {
public:
    void yield() override
    {
        ++yields;
        if (yields == actAt && act)
            act();
        if (eachYield)
            eachYield();
        AnsweringHost::yield();
    }
    std::function<void()> act;
    std::function<void()> eachYield;
    int actAt = 1;
    int yields = 0;
};

class StopScanTest : public MainWindowFixture<ActingHost> {
protected:
    // Keeps the raw bytes under each name, so one comparison of two results covers the list, its
    // data file and the settings.
    QHash<QString, QByteArray> listFiles() const
    {
        QHash<QString, QByteArray> files;
        for (const char* name : {"list.txt", "Data/listl.dat", "Data/lists.dat"})
            files.insert(QString::fromLatin1(name), readBytes(path(QString::fromLatin1(name))));
        return files;
    }
};

} // namespace

TEST_F(StopScanTest, EscOrTheStopButtonStopsCreateListAndTheOldListShowsAgain)
{
    createList();
    ASSERT_TRUE(host.script.messages.empty());
    const QStringList names = column(CatalogueTable::NameColumn);
    ASSERT_EQ(names.size(), 3);
    const QHash<QString, QByteArray> before = listFiles();
    const QString caption = window->windowTitle();
    writeFile(QStringLiteral("more/new.mp3"), "new");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_FALSE(button("cmdStop")->isVisible());

    for (const char* way : {"Esc", "Stop"}) {
        SCOPED_TRACE(way);
        bool acted = false;
        host.yields = 0;
        host.act = [&] {
            acted = true;
            EXPECT_TRUE(button("cmdStop")->isVisible());
            // The old list stays in sight until the new one is ready; the scan counts beside it.
            EXPECT_EQ(column(CatalogueTable::NameColumn), names);
            EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("stsProgress"))->isVisible());
            if (way == std::string("Esc"))
                QTest::keyClick(window.get(), Qt::Key_Escape);
            else
                QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
        };
        host.script.folders.push_back(path(QStringLiteral("more")));
        button("cmdAdd")->click();
        action("mnuMake")->trigger();
        ASSERT_TRUE(acted);

        EXPECT_TRUE(host.script.messages.empty());
        EXPECT_EQ(host.yields, 1); // stopped at the yield after the one it was asked at
        EXPECT_EQ(listFiles(), before);
        EXPECT_EQ(column(CatalogueTable::NameColumn), names);
        EXPECT_EQ(status(), "Scan stopped.  Total: 3 files.  0.00 MB.");
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_FALSE(button("cmdStop")->isVisible());
        EXPECT_FALSE(window->busy());
        EXPECT_FALSE(host.stopRequested());
        state.pathBatch.clear();
    }

    // The next Create List runs to its end: a stop belongs to the scan it was asked in.
    host.act = nullptr;
    host.script.folders.push_back(path(QStringLiteral("more")));
    button("cmdAdd")->click();
    action("mnuMake")->trigger();
    EXPECT_EQ(column(CatalogueTable::NameColumn), QStringList({"new.mp3"}));
    // Esc with no scan running changes nothing.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(host.stopRequested());
    EXPECT_EQ(column(CatalogueTable::NameColumn), QStringList({"new.mp3"}));
}

TEST_F(StopScanTest, UpdateAndAddDiskStopTheSameWay)
{
    createList();
    ASSERT_TRUE(host.script.messages.empty());
    const QStringList names = column(CatalogueTable::NameColumn);
    const QHash<QString, QByteArray> before = listFiles();
    writeFile(QStringLiteral("music/more/new.mp3"), "new");
    writeFile(QStringLiteral("disk/on disk.mp3"), "cd");
    const QString fixed = path(QStringLiteral("music")) + QDir::separator();
    const QString removable = path(QStringLiteral("disk")) + QDir::separator();
    state.volumes = [=] { return VolumeTable{{fixed, DriveType::Fixed}, {removable, DriveType::Removable}}; };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    struct Case {
        const char* action;
        bool escape; // Esc, or the Stop button
        QStringList answers;
    };
    const Case cases[] = {{"mnuUpdate", true, {}},
                          {"mnuAddDisk", false, {removable, QStringLiteral("Disk One")}},
                          {"mnuUpdate", false, {}},
                          {"mnuAddDisk", true, {removable, QStringLiteral("Disk One")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.escape ? " Esc" : " Stop"));
        bool acted = false;
        host.yields = 0;
        host.act = [&] {
            acted = true;
            EXPECT_TRUE(button("cmdStop")->isVisible());
            if (c.escape)
                QTest::keyClick(window.get(), Qt::Key_Escape);
            else
                QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
        };
        for (const QString& answer : c.answers)
            host.script.inputs.push_back(answer);
        action(c.action)->trigger();
        ASSERT_TRUE(acted);

        EXPECT_TRUE(host.script.messages.empty());
        EXPECT_EQ(listFiles(), before);
        EXPECT_EQ(column(CatalogueTable::NameColumn), names);
        EXPECT_EQ(status(), "Scan stopped.  Total: 3 files.  0.00 MB.");
        EXPECT_FALSE(button("cmdStop")->isVisible());
        EXPECT_FALSE(host.stopRequested());
        EXPECT_EQ(state.records.size(), 3u);
    }

    // Unstopped, both run to their end.
    host.act = nullptr;
    action("mnuUpdate")->trigger();
    EXPECT_EQ(state.table.rowCount(), 4);
    host.script.inputs = {removable, QStringLiteral("Disk One")};
    action("mnuAddDisk")->trigger();
    EXPECT_EQ(state.table.rowCount(), 5);
    EXPECT_TRUE(host.script.messages.empty());
}

// Once the scan is over the list is being written, which a stop would not cut short: Stop goes
// away, and Esc then leaves the new list to be written whole.
TEST_F(StopScanTest, AfterTheScanStopIsOfferedNoMoreAndTheListIsWrittenWhole)
{
    createList();
    ASSERT_TRUE(host.script.messages.empty());
    writeFile(QStringLiteral("more/new.mp3"), "new");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    bool scanned = false; // a yield came while the walk ran, with Stop shown
    bool writing = false; // a yield came after the scan
    host.eachYield = [&] {
        if (button("cmdStop")->isVisible()) {
            EXPECT_FALSE(writing) << "Stop is shown again after the scan";
            scanned = true;
            return;
        }
        if (!scanned)
            return;
        writing = true;
        QTest::keyClick(window.get(), Qt::Key_Escape);
    };
    host.script.folders.push_back(path(QStringLiteral("more")));
    button("cmdAdd")->click();
    action("mnuMake")->trigger();
    host.eachYield = nullptr;

    EXPECT_TRUE(scanned);
    EXPECT_TRUE(writing);
    EXPECT_TRUE(host.script.messages.empty());
    EXPECT_EQ(column(CatalogueTable::NameColumn), QStringList({"new.mp3"}));
    EXPECT_TRUE(readBytes(path(QStringLiteral("list.txt"))).contains("new.mp3"));
    EXPECT_FALSE(status().startsWith(QLatin1String("Scan stopped.")));
    EXPECT_FALSE(host.stopRequested());
}

TEST_F(StopScanTest, AScanCountsItsFilesAndFoldersBesideTheScanningTexts)
{
    for (const char* name :
         {"tree/a/1.mp3", "tree/a/2.mp3", "tree/b/3.mp3", "tree/b/c/4.mp3", "tree/b/c/5.mp3"})
        writeFile(QString::fromLatin1(name), "x");
    writeFile(QStringLiteral("Header.txt"), "top\r\n");
    writeFile(QStringLiteral("Footer.txt"), "end\r\n");
    auto* progress = window->findChild<QLabel*>(QStringLiteral("stsProgress"));
    ASSERT_TRUE(progress);
    EXPECT_FALSE(progress->isVisible());
    QStringList counted;
    QStringList statuses;
    host.script.folders.push_back(path(QStringLiteral("tree")));
    button("cmdAdd")->click();
    // Every yield is watched: the host acts where yields == actAt, so that moves on each time.
    host.act = [&] {
        host.flushStatus();
        EXPECT_TRUE(progress->isVisible());
        counted << progress->text();
        statuses << status();
        host.actAt = host.yields + 1;
    };
    host.actAt = 1;
    host.yields = 0;
    action("mnuMake")->trigger();
    ASSERT_FALSE(counted.isEmpty());
    counted.removeAll(QString());
    ASSERT_FALSE(counted.isEmpty());
    EXPECT_EQ(counted.last(), "5 files found, 4 folders read");
    // The counts only grow, and the folder being read still shows in the status line.
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end(), [](const QString& a, const QString& b) {
        return a.section(' ', 0, 0).toInt() < b.section(' ', 0, 0).toInt();
    }));
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                            [](const QString& text) { return text.startsWith("Scanning . . . "); }));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(status(), "Total: 5 files.  0.00 MB.");
}

// A folder the scan could not read (here one removed after its parent was listed) is told beside
// the status line once the scan is over, the status line keeping the list's own text; the next
// command starts without it.
TEST_F(StopScanTest, TheFoldersAScanCouldNotReadAreToldBesideTheStatusLine)
{
    for (const char* name : {"tree/a/1.mp3", "tree/b/2.mp3", "tree/b/c/3.mp3", "tree/d/4.mp3"})
        writeFile(QString::fromLatin1(name), "x");
    writeFile(QStringLiteral("Header.txt"), "top\r\n");
    writeFile(QStringLiteral("Footer.txt"), "end\r\n");
    auto* unread = window->findChild<QLabel*>(QStringLiteral("stsUnread"));
    ASSERT_TRUE(unread);
    EXPECT_FALSE(unread->isVisible());
    host.script.folders.push_back(path(QStringLiteral("tree")));
    button("cmdAdd")->click();
    host.act = [&] { QDir(path(QStringLiteral("tree/b"))).removeRecursively(); };
    host.actAt = 1; // the first yield: the tree's own entries, before any of its folders is entered
    host.yields = 0;
    action("mnuMake")->trigger();
    EXPECT_TRUE(host.script.messages.empty());
    EXPECT_EQ(status(), "Total: 2 files.  0.00 MB.");
    EXPECT_TRUE(unread->isVisible());
    EXPECT_EQ(unread->text(), "1 folder could not be read");

    host.act = nullptr;
    action("mnuMake")->trigger();
    EXPECT_EQ(status(), "Total: 2 files.  0.00 MB.");
    EXPECT_FALSE(unread->isVisible());
}
