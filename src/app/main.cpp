#include "core/app_state.h"
#include "core/failure.h"
#include "core/start_up.h"
#include "platform/program_folder.h"
#include "ui/gui_host.h"
#include "ui/icons.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marrowquill"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Outside a desktop that names its icon theme, the pictures come from Adwaita where it has them.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    QApplication::setWindowIcon(PictureIcon(Picture::AudioFile));

    AppState state;
    state.programFolder = DefaultProgramFolder();
    GuiHost host;
    MainWindow window(state, host);
    try {
        StartUp(state);
    } catch (const CommandFailure& failure) {
        // Lists cannot be made without the Data folder; the window still opens for everything else.
        host.message(QStringLiteral("Marrowquill"), failure.message(), Icon::Stop);
    }
    window.show();
    return app.exec();
}
