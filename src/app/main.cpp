#include "core/command/app_state.h"
#include "core/command/program_identity.h"
#include "core/command/start_up.h"
#include "platform/failure.h"
#include "platform/freed_memory.h"
#include "platform/program_folder.h"
#include "ui/gui_host.h"
#include "ui/main_window.h"
#include "ui/program_icon.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>

#include <cstring>

namespace {

// Answered before the window system is asked for a display, so they work in a terminal without one.
bool answeredHelpOrVersion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        QTextStream out(stdout);
        if (std::strcmp(argv[i], "--version") == 0) {
            out << "marrowquill " << ProgramVersion() << '\n';
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            out << "usage: marrowquill [--help | --version]\n"
                   "Catalogues the music files of all your drives and disks in a window.\n"
                   "The same commands without a window: marrowquill-cli --help; manual: man marrowquill\n";
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (answeredHelpOrVersion(argc, argv))
        return 0;
    ReturnLargeBlocksWhenFreed();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProgramName);
    QApplication::setApplicationVersion(ProgramVersion());
    // The desktop matches the window with its menu entry, and so with the entry's icon.
    QGuiApplication::setDesktopFileName(kDesktopId);
    // Outside a desktop that names its icon theme, the pictures come from Adwaita where it has them.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    QApplication::setWindowIcon(ProgramIcon());

    AppState state;
    state.programFolder = DefaultProgramFolder();
    GuiHost host;
    MainWindow window(state, host);
    try {
        StartUp(state);
    } catch (const CommandFailure& failure) {
        // Lists cannot be made without the Data folder; the window still opens for everything else.
        host.message(kProgramName, failure.message(), Icon::Stop);
    }
    window.show();
    return app.exec();
}
