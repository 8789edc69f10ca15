/*
 * Answers a command's dialogs without a window: messages are written to standard error, and
 * replies come from the queues filled before the command runs. Each prompt takes the next entry of
 * its own queue, and both file name dialogs share one.
 */
#include "app/cli/cli_host.h"

#include "core/command/user_texts.h"
#include "platform/system_codec.h"

#include <cstdio>

Answer CliHost::message(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    // In the system codec, as the table is printed: a name's stray bytes come out as they are.
    const QByteArray line = EncodeText(title + QStringLiteral(": ") + text + QLatin1Char('\n'));
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    // Stays set once raised: a later, milder message does not clear it, and callers read it after
    // the command to tell failure.
    if (icon == Icon::Stop || icon == Icon::Exclamation)
        stopped = true;
    return takeAnswer(buttons);
}

void CliHost::unreadFolders(qint64 count)
{
    if (count <= 0)
        return;
    const QByteArray line =
        EncodeText(QStringLiteral("marrowquill-cli: ") + UnreadFoldersText(count) + u'\n');
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

QString CliHost::input(const QString&, const QString&, const QString&)
{
    return takeInput();
}

QString CliHost::openFileName(const QString&, const QString&, const QString&, const QString&)
{
    return takeFileName();
}

QString CliHost::saveFileName(const QString&, const QString&, const QString&, const QString&)
{
    return takeFileName();
}

QString CliHost::browseForFolder(const QString&)
{
    return takeFolder();
}

bool CliHost::shellOpen(const QString&, ShellError* error)
{
    // The caller may pass no error; the result is false either way.
    if (error)
        *error = ShellErrorForCode(ShellResult::NoAssociation);
    return false;
}
