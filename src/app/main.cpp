#include "core/app_state.h"
#include "core/failure.h"
#include "core/start_up.h"
#include "platform/program_folder.h"
#include "ui/gui_host.h"
#include "ui/icons.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

namespace {

// Where the program keeps its lists in the per-user folder (its own folder not being writable), it
// takes the header, footer and help texts that ship beside the executable, so a first list can be made.
void CopyShippedTexts(const QString& programFolder)
{
    const QDir shipped(QCoreApplication::applicationDirPath());
    if (QDir(programFolder) == shipped)
        return;
    for (const char* name : {"Header.txt", "Footer.txt", "Readme.txt"}) {
        const QString target = QDir(programFolder).filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(target))
            QFile::copy(shipped.filePath(QString::fromLatin1(name)), target);
    }
}

} // namespace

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
    CopyShippedTexts(state.programFolder);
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
