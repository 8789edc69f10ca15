#include "app/cli/cli_open.h"
#include "maintenance/update_hard_drives.h"

namespace {

constexpr const char* kUsage = "LIST [--yes-keep-absent]";

// --yes-keep-absent answers Yes to keeping the records of drives that are not present.
int RunUpdate(CliContext& context)
{
    if (TakeFlag(context.args, "--yes-keep-absent"))
        context.host.answers.push_back(Answer::Yes);
    return RunOpenAndAnswer(context, "update", kUsage, 0, UpdateHardDrives, OpenedTable::SortedRecords,
                            ListUse::Write);
}

const CliRegistration registration({"update", kUsage, RunUpdate, "Open's file dialog: LIST"});

} // namespace
