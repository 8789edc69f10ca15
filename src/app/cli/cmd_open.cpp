#include "app/cli/cli_open.h"

namespace {

constexpr const char* kUsage = "LIST";

int RunOpen(CliContext& context)
{
    if (context.args.size() != 1)
        return CliUsage("open", kUsage);
    if (OpenListArgument(context, context.args.at(0)))
        PrintTable(context.state, context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"open", kUsage, RunOpen, "Open's file dialog: LIST"});

} // namespace
