#include "app/cli/cli_open.h"
#include "maintenance/file_delete.h"

namespace {

constexpr const char* kUsage = "LIST DIRECTORY NAME [--yes] [--yes-read-only]";

// --yes answers OK to the question whether to delete, --yes-read-only to the one for a read-only file.
int RunDeleteFile(CliContext& context)
{
    const bool yes = TakeFlag(context.args, "--yes");
    const bool yesReadOnly = TakeFlag(context.args, "--yes-read-only");
    return RunOnSelectedRow(context, "delete-file", kUsage, 0,
                            {yes ? Answer::Ok : Answer::Cancel, yesReadOnly ? Answer::Ok : Answer::Cancel},
                            FileDelete);
}

const CliRegistration registration(
    {"delete-file", kUsage, RunDeleteFile,
     "Open's file dialog: LIST; the row DIRECTORY NAME selected; the question to delete: OK with --yes, else "
     "Cancel; the one for a read-only file: OK with --yes-read-only, else Cancel"});

} // namespace
