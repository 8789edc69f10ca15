/*
 * Opens the real file dialogs from the main window and answers them from a timer. A modal dialog
 * holds up the call that opened it, so each test schedules its answer with whenDialog first and
 * triggers the action afterwards; the answer then runs inside that call. It notes the folder and
 * name the dialog shows, then accepts or rejects it. When the trigger returns, the test compares
 * what was noted and the resulting state.
 */
#include "core/command/start_up.h"
#include "core/list/data_file_writer.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "ui/gui_host.h"
#include "ui/main_window.h"
#include "ui/window_memory.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs `answer` on the file dialog once it is up; a dialog that never comes fails the test.
void whenDialog(const std::function<void(QFileDialog*)>& answer)
{
    auto* timer = new QTimer;
    // Shared, because the lambda holds its captures as constants and still has to count up across
    // ticks.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, tries] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks come 10 ms apart, so the 300th, after about three seconds, stops waiting and lets
        // the assertion below fail.
        if (!dialog && ++*tries < 300)
            return;
        // Stopped before the answer runs, since an answer may itself process events, and another
        // tick would then answer the same dialog twice.
        timer->stop();
        timer->deleteLater();
        ASSERT_TRUE(dialog) << "no file dialog came up";
        answer(dialog);
    });
    timer->start(10);
}

// The real window with the desktop host's own dialogs.
class DialogStartTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Settings kept from an earlier run could change where the dialogs start, so they are
        // cleared before the window is built.
        WindowSettings()->clear();
        StartUp(state);
        window = std::make_unique<MainWindow>(state, host);
        window->show();
    }
    // A stored list of one record at `relativePath`, with its companions in the Data folder.
    void makeList(const QString& relativePath, const QString& base)
    {
        // For the base "mine" this leaves Data/minel.dat with the one record and Data/mines.dat as
        // a copy of lists.dat.
        writeFile(relativePath, "a list\r\n");
        DataFileWriter data(path(QStringLiteral("Data/") + base + QStringLiteral("l.dat")));
        data.append({{}, {}, QStringLiteral("/music/"), QStringLiteral("a.mp3"), 1});
        data.commit();
        QFile::copy(path(QStringLiteral("Data/lists.dat")), path(QStringLiteral("Data/") + base + "s.dat"));
    }

    GuiHost host;
    // Declared after the host it was given, so it is destroyed first.
    std::unique_ptr<MainWindow> window;
};

// Types a name into the dialog's name box and presses its button, as a user would.
void type(QFileDialog* dialog, const QString& name)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    // The slot is protected in QFileDialog, so it is called by name. The call is direct, and its
    // effect can be checked on the next line.
    QMetaObject::invokeMethod(dialog, "accept");
}

QString folderOf(const QFileDialog* dialog)
{
    // Cleaned so that it compares equal to a path spelt without a trailing or doubled separator.
    return QDir::cleanPath(dialog->directory().absolutePath());
}

} // namespace

TEST_F(DialogStartTest, OpenAListStartsInTheFolderOfTheOpenListOrTheProgramFolder)
{
    makeList(QStringLiteral("lists/mine.txt"), QStringLiteral("mine"));
    QString shownFolder;
    QString typedName;
    // Must run before the answer changes the dialog, as it records what was proposed.
    const auto look = [&](QFileDialog* dialog) {
        shownFolder = folderOf(dialog);
        typedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    };

    // No list open: the program folder, with the pattern proposed.
    whenDialog([&](QFileDialog* dialog) {
        look(dialog);
        type(dialog, path(QStringLiteral("lists/mine.txt")));
    });
    window->action(QStringLiteral("mnuLoad"))->trigger();
    EXPECT_EQ(shownFolder, QDir::cleanPath(dir.path()));
    EXPECT_EQ(typedName, "*.txt");
    ASSERT_EQ(state.openList.path, path(QStringLiteral("lists/mine.txt")));

    // A list open: its folder.
    whenDialog([&](QFileDialog* dialog) {
        look(dialog);
        dialog->reject();
    });
    window->action(QStringLiteral("mnuLoad"))->trigger();
    EXPECT_EQ(shownFolder, path(QStringLiteral("lists")));
    EXPECT_EQ(typedName, "*.txt");
    EXPECT_EQ(state.openList.path, path(QStringLiteral("lists/mine.txt"))); // Cancel changed nothing
}

TEST_F(DialogStartTest, EachFolderBrowserStartsAtTheFolderChosenLastInIt)
{
    const QString first = makeFolder(QStringLiteral("music/first"));
    const QString second = makeFolder(QStringLiteral("music/second"));
    auto* add = window->findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    const auto choose = [&](const QString& folder, QString* shown) {
        // Captures by value, since the timer runs this after choose has returned; only the target
        // of shown has to outlive the dialog.
        whenDialog([=](QFileDialog* dialog) {
            if (shown)
                *shown = folderOf(dialog);
            dialog->setDirectory(folder);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    choose(first, nullptr);
    add->click();
    ASSERT_EQ(state.pathBatch.count(), 1);

    // The rename utility's browser is another one: what is chosen there does not move the first.
    window->action(QStringLiteral("mnuRenameFile"))->trigger();
    // Found among the window's children, so the utility must have been opened by the action above.
    auto* utility = window->findChild<QWidget*>(QStringLiteral("frmRename"));
    ASSERT_TRUE(utility);
    QApplication::setActiveWindow(utility);
    auto* getFile = utility->findChild<QPushButton*>(QStringLiteral("cmdGet"));
    choose(second, nullptr);
    getFile->click();

    QString shown;
    QApplication::setActiveWindow(window.get());
    choose(first, &shown);
    add->click();
    // The utility chose the second folder in between, so a memory shared by both browsers would
    // show that one here.
    EXPECT_EQ(shown, first);
    // The same folder chosen again counts as another entry.
    ASSERT_EQ(state.pathBatch.count(), 2);

    QApplication::setActiveWindow(utility);
    choose(second, &shown);
    getFile->click();
    EXPECT_EQ(shown, second);
}

TEST_F(DialogStartTest, SaveACopyAsStartsInTheFolderOfTheOpenListWithThePatternTyped)
{
    makeList(QStringLiteral("lists/mine.txt"), QStringLiteral("mine"));
    whenDialog([&](QFileDialog* dialog) { type(dialog, path(QStringLiteral("lists/mine.txt"))); });
    window->action(QStringLiteral("mnuLoad"))->trigger();
    ASSERT_EQ(state.openList.path, path(QStringLiteral("lists/mine.txt")));

    QString shownFolder;
    QString typedName;
    bool stillUpWithThePattern = false;
    whenDialog([&](QFileDialog* dialog) {
        shownFolder = folderOf(dialog);
        typedName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // The pattern itself is no name to save under: the dialog stays up.
        type(dialog, QStringLiteral("*.txt"));
        // Accepting has already returned here, so a dialog that is still visible has refused the
        // name.
        stillUpWithThePattern = dialog->isVisible();
        type(dialog, QStringLiteral("copy"));
    });
    window->action(QStringLiteral("mnuSaveas"))->trigger();
    EXPECT_EQ(shownFolder, path(QStringLiteral("lists")));
    EXPECT_EQ(typedName, "*.txt");
    EXPECT_TRUE(stillUpWithThePattern);
    // "copy" was typed without folder or extension; it takes the folder shown and gains .txt.
    EXPECT_EQ(state.openList.path, path(QStringLiteral("lists/copy.txt")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("lists/copy.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("lists/*.txt"))));
}

TEST_F(DialogStartTest, OpenAListLeavesOutTheProgramsOwnTexts)
{
    for (const char* name : {"Header.txt", "Footer.txt", "Readme.txt"})
        writeFile(QString::fromLatin1(name), "text\r\n");
    makeList(QStringLiteral("mine.txt"), QStringLiteral("mine"));
    QStringList shown;
    whenDialog([&](QFileDialog* dialog) {
        // The names are read through the proxy, because the file system model beneath it would not
        // show what the dialog filters out.
        QAbstractItemModel* files = dialog->proxyModel();
        ASSERT_TRUE(files);
        // The folder is listed in the background, so each poll collects the names anew until
        // mine.txt turns up. Only then does the absence of the other three mean anything.
        const auto listed = [&] {
            shown.clear();
            // The view shows the proxy, so its root index belongs to that model and can be passed
            // to it.
            const QModelIndex at =
                dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"))->rootIndex();
            for (int row = 0; row < files->rowCount(at); ++row)
                shown << files->index(row, 0, at).data().toString();
            return shown.contains(QStringLiteral("mine.txt"));
        };
        EXPECT_TRUE(QTest::qWaitFor(listed, 5000));
        dialog->reject();
    });
    window->action(QStringLiteral("mnuLoad"))->trigger();
    EXPECT_TRUE(shown.contains(QStringLiteral("mine.txt"))) << shown.join(' ').toStdString();
    for (const char* name : {"Header.txt", "Footer.txt", "Readme.txt"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(name))) << name;
}
