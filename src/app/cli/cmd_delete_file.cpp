#include "app/cli/cli_open.h"
#include "maintenance/file_delete.h"

namespace {

constexpr const char* kUsage = "LIST DIRECTORY NAME [--yes] [--yes-read-only]";

// --yes answers OK to the question whether to delete, --yes-read-only to the one for a read-only file.
int RunDeleteFile(CliContext& context)
{
    const bool yes = TakeFlag(context.args, "--yes");
    const bool yesReadOnly = TakeFlag(context.args, "--yes-read-only");
    if (context.args.size() != 3)
        return CliUsage("delete-file", kUsage);
    if (!OpenListArgument(context, context.args.at(0)) ||
        !SelectRowArgument(context, context.args.at(1), context.args.at(2)))
        return CliExitStatus(context.host);
    context.host.answers = {yes ? Answer::Ok : Answer::Cancel, yesReadOnly ? Answer::Ok : Answer::Cancel};
    FileDelete(context.state, context.host);
    PrintTable(context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"delete-file", kUsage, RunDeleteFile});

} // namespace
