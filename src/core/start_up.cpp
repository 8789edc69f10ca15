/*
 * Prepares the data folder and then its settings file, in that order because the file is written
 * inside the folder; a settings file that already exists is left untouched.
 */
#include "core/start_up.h"

#include "core/failure.h"
#include "core/settings_file.h"

#include <QDir>
#include <QFileInfo>

void StartUp(AppState& state)
{
    const QString data = state.dataFolder();
    if (!QFileInfo(data).isDir() && !QDir().mkpath(data))
        throw CommandFailure(
            QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(data)));
    const QString programSettings = state.dataFile(QStringLiteral("lists.dat"));
    if (!QFileInfo::exists(programSettings))
        WriteSettingsFile(programSettings, Settings{});
}
