#include "app/cli/cli_open.h"
#include "maintenance/update_hard_drives.h"

namespace {

constexpr const char* kUsage = "LIST";

int RunUpdate(CliContext& context)
{
    return RunOpenAndAnswer(context, "update", kUsage, 0, UpdateHardDrives, OpenedTable::SortedRecords,
                            ListUse::Write);
}

const CliRegistration registration({"update", kUsage, RunUpdate, "Open's file dialog: LIST"});

} // namespace
