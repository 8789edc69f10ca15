/*
 * Opens a list and saves a copy of it under a new path, which is given to the host as the save
 * dialog's answer.
 */
#include "app/cli/cli_open.h"
#include "maintenance/save_copy.h"

namespace {

constexpr const char* kUsage = "LIST NEWPATH";

int RunSaveCopy(CliContext& context)
{
    if (context.args.size() != 2)
        return CliUsage("save-copy", kUsage);
    if (!OpenListArgument(context, context.args.at(0)))
        return CliExitStatus(context.host);
    // Set after opening, so NEWPATH is the only file name waiting when SaveCopyAs runs.
    context.host.fileNames = {context.args.at(1)};
    return RunAndPrint(context, SaveCopyAs);
}

const CliRegistration registration({"save-copy", kUsage, RunSaveCopy,
                                    "Open's file dialog: LIST; the save dialog: NEWPATH"});

} // namespace
