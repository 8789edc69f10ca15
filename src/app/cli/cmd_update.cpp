#include "app/cli/cli_open.h"
#include "maintenance/update_hard_drives.h"

namespace {

constexpr const char* kUsage = "LIST";

int RunUpdate(CliContext& context)
{
    if (context.args.size() != 1)
        return CliUsage("update", kUsage);
    if (!OpenListArgument(context, context.args.at(0)))
        return CliExitStatus(context.host);
    UpdateHardDrives(context.state, context.host);
    PrintTable(context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"update", kUsage, RunUpdate});

} // namespace
