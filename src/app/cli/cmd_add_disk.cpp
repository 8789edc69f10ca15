#include "app/cli/cli_open.h"
#include "maintenance/add_disk.h"

namespace {

constexpr const char* kUsage = "LIST DRIVE LABEL";

// The two answers in the order the command asks for them: the drive, then the label.
int RunAddDisk(CliContext& context)
{
    return RunOpenAndAnswer(context, "add-disk", kUsage, 2, AddDisk, OpenedTable::SortedRecords,
                            ListUse::Write);
}

const CliRegistration registration({"add-disk", kUsage, RunAddDisk,
                                    "Open's file dialog: LIST; the input boxes: DRIVE, then LABEL"});

} // namespace
