/*
 * Makes sure the data folder exists before default settings are written into it.
 */
#include "core/command/start_up.h"

#include "core/list/settings_file.h"
#include "platform/failure.h"

#include <QDir>
#include <QFileInfo>

void StartUp(AppState& state)
{
    const QString data = state.dataFolder();
    if (!QFileInfo(data).isDir() && !QDir().mkpath(data))
        throw CommandFailure(
            QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(data)));
    const QString programSettings = state.dataFile(QStringLiteral("lists.dat"));
    // Only a missing file is written, so settings saved earlier survive the next start.
    if (!QFileInfo::exists(programSettings))
        WriteSettingsFile(programSettings, Settings{});
}
