/*
 * Opens the program's text files and its homepage through the host's shell. The file commands
 * differ only in name, title and message, and share openProgramFile for the check and the opening.
 */
#include "ui/commands/shell_commands.h"

#include "core/command/host.h"
#include "core/command/program_identity.h"

#include <QFileInfo>

namespace {

const QString kFileNotFound = QStringLiteral("File not found.");

void openProgramFile(const AppState& state, Host& host, const char* name, const QString& title,
                     const QString& missing)
{
    const QString path = state.programFile(QString::fromLatin1(name));
    // A folder of that name is refused too. The check comes first because the outcome of shellOpen
    // is not looked at below.
    if (!QFileInfo(path).isFile()) {
        host.message(title, missing, Icon::Stop);
        return;
    }
    host.shellOpen(path);
}

} // namespace

void EditHeaderText(const AppState& state, Host& host)
{
    openProgramFile(state, host, "Header.txt", QStringLiteral("Edit Header Text"), kFileNotFound);
}

void EditFooterText(const AppState& state, Host& host)
{
    openProgramFile(state, host, "Footer.txt", QStringLiteral("Edit Footer Text"), kFileNotFound);
}

void ShowReadme(const AppState& state, Host& host)
{
    openProgramFile(state, host, "Readme.txt", kProgramName + QStringLiteral(" Help"),
                    QStringLiteral("Readme.txt not found."));
}

void OpenHomepage(Host& host)
{
    host.shellOpen(HomepageUrl());
}
