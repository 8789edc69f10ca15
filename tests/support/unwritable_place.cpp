/*
 * Makes a file or folder unwritable by running the system's own tools, and runs them again in the
 * destructors to undo it. Only a change that succeeded is undone.
 */
#include "support/unwritable_place.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Runs a tool quietly; true when it ran and succeeded.
bool Run(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A tool that takes longer than ten seconds counts as failed.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

ImmutableFile::ImmutableFile(const QString& path) : path_(path)
{
    made_ = Run(QStringLiteral("chattr"), {QStringLiteral("+i"), path_});
    if (!made_)
        why = QStringLiteral(
            "chattr +i is not possible here (needs CAP_LINUX_IMMUTABLE and an ext file system)");
}

ImmutableFile::~ImmutableFile()
{
    if (made_)
        Run(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
}

ReadOnlyMount::ReadOnlyMount(const QString& folder) : folder_(folder)
{
    // The folder must first be a mount point of its own; the remount then makes that mount
    // read-only and leaves the file system below it as it was.
    if (!Run(QStringLiteral("mount"), {QStringLiteral("--bind"), folder_, folder_})) {
        why = QStringLiteral("a bind mount is not possible here (needs CAP_SYS_ADMIN)");
        return;
    }
    made_ = Run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder_});
    if (!made_) {
        // The destructor skips a mount that was not completed, so the bind is taken off here.
        Run(QStringLiteral("umount"), {folder_});
        why = QStringLiteral("the bind mount could not be made read-only");
    }
}

ReadOnlyMount::~ReadOnlyMount()
{
    if (made_)
        Run(QStringLiteral("umount"), {folder_});
}
