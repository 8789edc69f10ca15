#include "app/cli/cli_open.h"
#include "maintenance/add_disk.h"

namespace {

constexpr const char* kUsage = "LIST DRIVE LABEL";

// The two answers in the order the command asks for them: the drive, then the label.
int RunAddDisk(CliContext& context)
{
    if (context.args.size() != 3)
        return CliUsage("add-disk", kUsage);
    if (!OpenListArgument(context, context.args.at(0)))
        return CliExitStatus(context.host);
    context.host.inputs.push_back(context.args.at(1));
    context.host.inputs.push_back(context.args.at(2));
    AddDisk(context.state, context.host);
    PrintTable(context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"add-disk", kUsage, RunAddDisk});

} // namespace
