#include "main_window_fixture.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

class KeyboardTest : public MainWindowFixture<> {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QMenu* menu(const char* name) const { return window->findChild<QMenu*>(QString::fromLatin1(name)); }
    QListView* batch() const { return window->findChild<QListView*>(QStringLiteral("lstBox")); }

    // A stored list of one record, its three files written as a command writes them.
    QString storedList(const QString& name)
    {
        {
            DataFileWriter data(path(QStringLiteral("Data/%1l.dat").arg(name)));
            data.append({QStringLiteral("[128K]"), QString(), QDir::toNativeSeparators(dir.path() + "/"),
                         name + QStringLiteral(".mp3"), 1000});
            data.commit();
        }
        QFile::copy(path(QStringLiteral("Data/lists.dat")), path(QStringLiteral("Data/%1s.dat").arg(name)));
        return writeFile(name + QStringLiteral(".txt"), "a list\r\n");
    }

    // Sends a drag of these local paths over `target` and drops it; true when the drop was taken.
    static bool drop(QWidget* target, const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
};

} // namespace

TEST_F(KeyboardTest, EachMenuOpensByItsMnemonicAndFileByF10)
{
    const struct {
        const char* menu;
        Qt::Key key;
    } titles[] = {{"mnuFile", Qt::Key_F},  {"mnuEdit", Qt::Key_E}, {"mnuView", Qt::Key_V},
                  {"mnuTools", Qt::Key_T}, {"mnuSet", Qt::Key_S},  {"mnuHelp", Qt::Key_H}};
    for (const auto& title : titles) {
        SCOPED_TRACE(title.menu);
        QTest::keyClick(window.get(), title.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu(title.menu)->isVisible(); }, 1000));
        QTest::keyClick(menu(title.menu), Qt::Key_Escape);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu(title.menu)->isVisible(); }, 1000));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QTest::keyClick(window.get(), Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu("mnuFile")->isVisible(); }, 1000));
    // An item's own letter then runs it: Alt+F, A is Add Folder.
    host.script.folders.push_back(makeFolder(QStringLiteral("music")));
    QTest::keyClick(menu("mnuFile"), Qt::Key_A);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.pathBatch.count() == 1; }, 1000));
    EXPECT_EQ(state.pathBatch.at(0),
              QDir::toNativeSeparators(path(QStringLiteral("music"))) + QDir::separator());
}

TEST_F(KeyboardTest, TabWalksTheBatchItsButtonsAndTheTableAndLeavesTheTable)
{
    createList();
    const QStringList order = {"lstBox", "cmdAdd", "cmdDelete", "cmdRemove", "LV"};
    batch()->setFocus();
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "lstBox");
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]);
    }
    // The table's cells are no stops of their own: the next Tab leaves it, Shift+Tab goes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget()->objectName(), "LV");
    table()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdRemove");
    // A button with the focus runs on the space bar, as a click would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(state.pathBatch.count(), 0);
}

TEST_F(KeyboardTest, ADroppedFolderJoinsTheBatchAsAddPutsItThere)
{
    const QString music = makeFolder(QStringLiteral("music"));
    const QString more = makeFolder(QStringLiteral("more music"));
    const QString file = writeFile(QStringLiteral("song.mp3"), "x");
    EXPECT_TRUE(drop(batch()->viewport(), {music, more}));
    EXPECT_EQ(state.pathBatch.entries(), QStringList({QDir::toNativeSeparators(music) + QDir::separator(),
                                                      QDir::toNativeSeparators(more) + QDir::separator()}));
    // The window after the drop, for whoever looks at the build.
    QTest::qWait(20);
    EXPECT_TRUE(window->grab().save(QDir(QStringLiteral(MARROWQUILL_BIN_DIR "/.."))
                                        .absoluteFilePath(QStringLiteral("drop_on_batch.png"))));
    // A file is no folder to scan: the drag is refused and nothing is added.
    EXPECT_FALSE(drop(batch()->viewport(), {file}));
    EXPECT_EQ(state.pathBatch.count(), 2);
    // The same folder through Add gives the same entry.
    host.script.folders.push_back(music);
    button("cmdAdd")->click();
    EXPECT_EQ(state.pathBatch.at(2), state.pathBatch.at(0));
}

TEST_F(KeyboardTest, AListFileDroppedOnTheTableOpensIt)
{
    const QString list = storedList(QStringLiteral("dropped"));
    EXPECT_FALSE(drop(table()->viewport(), {makeFolder(QStringLiteral("folder"))}));
    EXPECT_TRUE(drop(table()->viewport(), {list}));
    EXPECT_EQ(column(1), QStringList({"dropped.mp3"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Marrowquill - ") + QDir::toNativeSeparators(list));
    EXPECT_TRUE(action("mnuRefresh")->isEnabled());
    EXPECT_TRUE(host.script.messages.empty());
}

TEST_F(KeyboardTest, CommandsOverAListWaitForOneAndAreGreyedAgainAfterClose)
{
    for (const char* name : {"mnuRename", "mnuRefresh", "mnuDelete", "mnuSearch", "mnuUpdate", "mnuSaveas"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    // A shortcut of a greyed command does nothing, not even a message.
    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(host.script.messages.empty());
    EXPECT_EQ(status(), "");

    createList();
    for (const char* name : {"mnuRename", "mnuRefresh", "mnuDelete", "mnuSearch", "mnuUpdate", "mnuSaveas"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    action("mnuNew")->trigger();
    for (const char* name : {"mnuRename", "mnuRefresh", "mnuDelete", "mnuSearch", "mnuUpdate", "mnuSaveas"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
}

TEST_F(KeyboardTest, RecentListsKeepTheLastEightOpenedAcrossARestart)
{
    const QString first = storedList(QStringLiteral("first"));
    const QString second = storedList(QStringLiteral("second"));
    EXPECT_FALSE(menu("mnuRecent")->menuAction()->isEnabled());
    host.script.fileNames.push_back(first);
    action("mnuLoad")->trigger();
    host.script.fileNames.push_back(second);
    action("mnuLoad")->trigger();

    // A new run of the program reads them from its own settings, the newest first.
    window.reset();
    window = std::make_unique<MainWindow>(state, host);
    window->show();
    QMenu* recent = menu("mnuRecent");
    ASSERT_TRUE(recent->menuAction()->isEnabled());
    const QList<QAction*> entries = recent->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(second));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2 ") + QDir::toNativeSeparators(first));
    // The list's own settings file is not where they are kept.
    QFile settings(path(QStringLiteral("Data/firsts.dat")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("second"));

    entries[1]->trigger();
    EXPECT_EQ(column(1), QStringList({"first.mp3"}));
    EXPECT_EQ(recent->actions().first()->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(first));
    EXPECT_EQ(recent->actions().size(), 2);

    // Only eight are kept; a list that is gone is said so and dropped from the menu.
    for (int i = 0; i < 9; ++i) {
        host.script.fileNames.push_back(storedList(QStringLiteral("list%1").arg(i)));
        action("mnuLoad")->trigger();
    }
    EXPECT_EQ(recent->actions().size(), 8);
    EXPECT_TRUE(recent->actions().first()->text().endsWith(QStringLiteral("list8.txt")));
    QFile::remove(path(QStringLiteral("list5.txt")));
    recent->actions().at(3)->trigger(); // list5
    ASSERT_EQ(host.script.messages.size(), 1u);
    EXPECT_EQ(host.script.messages[0].title, "Open A List");
    EXPECT_EQ(recent->actions().size(), 7);
    EXPECT_EQ(column(1), QStringList({"list8.mp3"}));
}

TEST_F(KeyboardTest, SortByFromTheKeyboardFollowsTheHeaderRuleAndTheMenuKeyOpensTheRowMenu)
{
    createList();
    // Alt+V, then O (Sort By), then S (Size): the same as a click on the Size header.
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu("mnuView")->isVisible(); }, 1000));
    QTest::keyClick(menu("mnuView"), Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu("mnuSortBy")->isVisible(); }, 1000));
    QTest::keyClick(menu("mnuSortBy"), Qt::Key_S);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return state.table.sortColumn() == CatalogueTable::SizeColumn; }, 1000));
    EXPECT_EQ(column(2), QStringList({"20", "300", "1000"}));
    action("mnuSortSize")->trigger(); // the same column again turns the order round
    EXPECT_EQ(column(2), QStringList({"1000", "300", "20"}));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    table()->setFocus();
    table()->setCurrentIndex(table()->model()->index(1, 0));
    QTest::keyClick(table(), Qt::Key_Menu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu("mnuTools")->isVisible(); }, 1000));
    menu("mnuTools")->close();
}
