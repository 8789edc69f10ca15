/*
 * Runs one command line from start to exit status. Help and version are answered first, then the
 * leading options are taken off, and the next argument picks a command from the registry that the
 * static registrations filled. Only then are the state, host and context built, the program
 * started up and the command run. The ended callback sees the status of a command that ran, not of
 * usage errors, help or a failed start.
 */
#include "app/cli/cli_run.h"

#include "app/cli/cli_command.h"
#include "app/cli/cli_volumes.h"
#include "core/command/program_identity.h"
#include "core/command/start_up.h"
#include "platform/failure.h"
#include "platform/program_folder.h"
#include "platform/system_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

std::vector<CliCommand>& registry()
{
    // Built on first call, because the registrations are static objects of other source files and
    // their order of initialisation is not fixed; a plain global might not exist yet when the
    // first one registers.
    static std::vector<CliCommand> commands;
    return commands;
}

constexpr const char* kOptions = "[--program-folder DIR] [--volumes FILE]";

void printUsage(FILE* stream)
{
    QTextStream out(stream);
    out << "usage: marrowquill-cli " << kOptions << " COMMAND [ARG...]\n";
    for (const CliCommand& command : CliCommands()) {
        out << "  " << command.name << ' ' << command.usage;
        if (command.answers)
            out << "    (" << command.answers << ')';
        out << '\n';
    }
}

int usage()
{
    printUsage(stderr);
    return kUsageError;
}

// --help and --version stand alone; -1 when the arguments are something else.
int answerHelpOrVersion(const QStringList& args)
{
    // The whole argument list is compared, so --help followed by anything else is not answered
    // here and ends as a usage error in the option loop.
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")}) {
        printUsage(stdout);
        QTextStream(stdout) << "Manual: man marrowquill-cli\n";
        return 0;
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        QTextStream(stdout) << "marrowquill-cli " << ProgramVersion() << '\n';
        return 0;
    }
    return -1;
}

} // namespace

CliRegistration::CliRegistration(CliCommand command)
{
    registry().push_back(command);
}

int CliUsage(const char* name, const char* usage)
{
    QTextStream(stderr) << "usage: marrowquill-cli " << kOptions << ' ' << name << ' ' << usage << '\n';
    return kUsageError;
}

const std::vector<CliCommand>& CliCommands()
{
    return registry();
}

int RunCli(QStringList args, const std::function<int(int status)>& ended)
{
    if (const int status = answerHelpOrVersion(args); status >= 0)
        return status;

    // The options before the command, in any order, each with its value.
    QString programFolder;
    std::optional<VolumeTable> volumes;
    // Stops at the first argument without a leading "--", which is the command name; options after
    // it belong to the command. For "--volumes FILE open LIST" the loop takes two arguments and
    // leaves "open" and LIST.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return usage();
        const QString value = args.takeFirst();
        if (option == QLatin1String("--program-folder")) {
            programFolder = QFileInfo(value).absoluteFilePath();
        } else if (option == QLatin1String("--volumes")) {
            QString error;
            // A repeated --volumes starts again from a fresh table, so the last file counts alone.
            volumes.emplace();
            if (!ReadVolumeFile(value, *volumes, error)) {
                QTextStream(stderr) << "marrowquill-cli: --volumes " << value << ": " << error << '\n';
                return kUsageError;
            }
        } else {
            return usage();
        }
    }
    if (args.isEmpty())
        return usage();

    const QString name = args.takeFirst();
    for (const CliCommand& command : CliCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        AppState state;
        state.programFolder = programFolder.isEmpty() ? DefaultProgramFolder() : programFolder;
        // The lambda keeps its own copy of the table and returns it on each call, replacing the
        // state's usual source of volumes only when the option was given.
        if (volumes)
            state.volumes = [table = *volumes] { return table; };
        // The folder is created before StartUp, which works on this state; mkpath also succeeds
        // when it already exists.
        QDir().mkpath(state.programFolder);
        try {
            StartUp(state);
        } catch (const CommandFailure& failure) {
            QTextStream(stderr) << kProgramName << ": " << failure.message() << '\n';
            return 1;
        }
        // The tag pass follows the scan of the commands that scan.
        if (name == QLatin1String("create") || name == QLatin1String("update") ||
            name == QLatin1String("add-disk"))
            state.readTags = args.removeAll(QStringLiteral("--tags")) > 0;
        // The context refers to state and host and copies args, so --tags must be removed before
        // this point for the command not to count it as an argument.
        CliHost host;
        CliContext context{state, host, args};
        const int status = command.run(context);
        // The lock itself goes with the process; its file is removed by its last holder.
        context.listHold.reset();
        // Called after the hold is released, while state and host still exist; an empty callback
        // leaves the status as it is.
        return ended ? ended(status) : status;
    }
    return usage();
}
