#include "app/cli/cli_open.h"
#include "maintenance/rename_file.h"

namespace {

constexpr const char* kUsage = "LIST DIRECTORY NAME NEWNAME [--yes] [--replace]";

// --yes answers Yes to the question whether to rename, --replace to the one whether to replace
// another file of the new name.
int RunRenameFile(CliContext& context)
{
    const bool yes = TakeFlag(context.args, "--yes");
    const bool replace = TakeFlag(context.args, "--replace");
    if (context.args.size() != 4)
        return CliUsage("rename-file", kUsage);
    if (!OpenListArgument(context, context.args.at(0)) ||
        !SelectRowArgument(context, context.args.at(1), context.args.at(2)))
        return CliExitStatus(context.host);
    context.host.answers = {yes ? Answer::Yes : Answer::No, replace ? Answer::Yes : Answer::No};
    context.host.inputs = {context.args.at(3)};
    RenameFile(context.state, context.host);
    PrintTable(context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"rename-file", kUsage, RunRenameFile});

} // namespace
