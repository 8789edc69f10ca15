#include "app/cli/cli_command.h"
#include "app/cli/cli_volumes.h"
#include "core/failure.h"
#include "core/program_version.h"
#include "core/start_up.h"
#include "platform/freed_memory.h"
#include "platform/process_end.h"
#include "platform/program_folder.h"
#include "platform/system_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

std::vector<CliCommand>& registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

void printUsage(FILE* stream)
{
    QTextStream out(stream);
    out << "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] COMMAND [ARG...]\n";
    for (const CliCommand& command : CliCommands())
        out << "  " << command.name << ' ' << command.usage << '\n';
}

int usage()
{
    printUsage(stderr);
    return kUsageError;
}

// --help and --version stand alone; -1 when the arguments are something else.
int answerHelpOrVersion(const QStringList& args)
{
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

const std::vector<CliCommand>& CliCommands()
{
    return registry();
}

int main(int argc, char** argv)
{
    ReturnLargeBlocksWhenFreed();
    QCoreApplication app(argc, argv);
    // The same per-user folder as the window's, for an installed program or an unwritable folder.
    QCoreApplication::setApplicationName(QStringLiteral("Marrowquill"));
    // Arguments in the system codec, as file names are: a path's stray bytes name its file.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(DecodeText(argv[i], qsizetype(std::strlen(argv[i]))));
    if (const int status = answerHelpOrVersion(args); status >= 0)
        return status;

    // The options before the command, in any order, each with its value.
    QString programFolder;
    std::optional<VolumeTable> volumes;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return usage();
        const QString value = args.takeFirst();
        if (option == QLatin1String("--program-folder")) {
            programFolder = QFileInfo(value).absoluteFilePath();
        } else if (option == QLatin1String("--volumes")) {
            QString error;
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
        if (volumes)
            state.volumes = [table = *volumes] { return table; };
        QDir().mkpath(state.programFolder);
        try {
            StartUp(state);
        } catch (const CommandFailure& failure) {
            QTextStream(stderr) << "Marrowquill: " << failure.message() << '\n';
            return 1;
        }
        CliHost host;
        CliContext context{state, host, args};
        int status = command.run(context);
        // The lock itself goes with the process; its file is removed by its last holder.
        context.listHold.reset();
        // Output a script never got is a failure, not a run to its end.
        if (QString reason; !StandardOutputWritten(&reason)) {
            const QByteArray line =
                EncodeText(QStringLiteral("marrowquill-cli: the output could not be written: ") + reason +
                           QLatin1Char('\n'));
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            status = std::max(status, 1);
        }
        ExitWithoutTeardown(status);
        return status;
    }
    return usage();
}
