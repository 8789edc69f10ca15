#include "app/cli/cli_run.h"
#include "core/command/program_identity.h"
#include "platform/freed_memory.h"
#include "platform/process_end.h"
#include "platform/system_codec.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    ReturnLargeBlocksWhenFreed();
    QCoreApplication app(argc, argv);
    // The same per-user folder as the window's, for an installed program or an unwritable folder.
    QCoreApplication::setApplicationName(kProgramName);
    // Arguments in the system codec, as file names are: a path's stray bytes name its file.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(DecodeText(argv[i], qsizetype(std::strlen(argv[i]))));
    // Once only: where the process may not end at once (a sanitized build), the run returns here.
    bool ended = false;
    const auto end = [&ended](int status) {
        if (ended)
            return status;
        ended = true;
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
    };
    // Usage errors and --help end here; a command that ran ends inside, its list still held.
    return end(RunCli(args, end));
}
