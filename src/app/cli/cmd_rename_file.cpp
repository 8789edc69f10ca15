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
    return RunOnSelectedRow(context, "rename-file", kUsage, 1,
                            {yes ? Answer::Yes : Answer::No, replace ? Answer::Yes : Answer::No}, RenameFile);
}

const CliRegistration registration({"rename-file", kUsage, RunRenameFile,
                                    "Open's file dialog: LIST; the row DIRECTORY NAME selected; the question "
                                    "to rename: Yes with --yes, else No; the one to replace a file of the "
                                    "new name: Yes with --replace, else No; the input box: NEWNAME"});

} // namespace
