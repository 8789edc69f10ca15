#include "core/command/start_up.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "ui/gui_host.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

class GuiSmokeTest : public ProgramFolderTest {};

} // namespace

// The real window with the real host, as a user starts it: a list made from the path batch, then a
// picture of the window in the build folder to look at.
TEST_F(GuiSmokeTest, CreatesAListAndSavesAScreenshot)
{
    StartUp(state);
    writeFile(QStringLiteral("Header.txt"), "My music\r\n");
    writeFile(QStringLiteral("Footer.txt"), "The end\r\n");
    for (int album = 1; album <= 3; ++album)
        for (int track = 1; track <= 6; ++track)
            writeFile(QStringLiteral("Music/Album %1/%2 - Track %3.mp3")
                          .arg(album)
                          .arg(track, 2, 10, QLatin1Char('0'))
                          .arg(track),
                      QByteArray(1000 * album + track, 'x'));

    GuiHost host;
    MainWindow window(state, host);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // A message box would wait for a user; close it and fail instead.
    bool modalShown = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modalShown = true;
            modal->close();
        }
    });
    guard.start(200);

    state.pathBatch.add(QDir::toNativeSeparators(path(QStringLiteral("Music"))) + QDir::separator());
    window.action(QStringLiteral("mnuMake"))->trigger();
    EXPECT_FALSE(modalShown);
    EXPECT_EQ(state.table.rowCount(), 18);
    EXPECT_EQ(window.statusText(), "Total: 18 files.  0.03 MB.");
    QTest::qWait(100);

    const QString picture =
        QDir(QStringLiteral(MARROWQUILL_BIN_DIR "/..")).absoluteFilePath(QStringLiteral("gui_smoke.png"));
    ASSERT_TRUE(window.grab().save(picture));

    // The two dialogs of the main window, beside it.
    for (const char* item : {"mnuOpt", "mnuAbout"}) {
        window.action(QString::fromLatin1(item))->trigger();
        QWidget* dialog = QApplication::activeWindow() != &window ? QApplication::activeWindow() : nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && top->parentWidget() == &window)
                dialog = top;
        ASSERT_TRUE(dialog) << item;
        QTest::qWait(50);
        ASSERT_TRUE(dialog->grab().save(
            QDir(QStringLiteral(MARROWQUILL_BIN_DIR "/.."))
                .absoluteFilePath(QStringLiteral("gui_smoke_%1.png").arg(dialog->objectName()))));
        dialog->close();
    }
    EXPECT_FALSE(modalShown);
}
