#include "app/cli/cli_open.h"
#include "maintenance/add_disk.h"

namespace {

constexpr const char* kUsage = "LIST DRIVE LABEL [--yes-replace-disk]";

// The two answers in the order the command asks for them: the drive, then the label.
// --yes-replace-disk answers Yes to replacing the records of a disk the list has already.
int RunAddDisk(CliContext& context)
{
    if (TakeFlag(context.args, "--yes-replace-disk"))
        context.host.answers.push_back(Answer::Yes);
    return RunOpenAndAnswer(context, "add-disk", kUsage, 2, AddDisk, OpenedTable::SortedRecords,
                            ListUse::Write);
}

const CliRegistration registration({"add-disk", kUsage, RunAddDisk,
                                    "Open's file dialog: LIST; the input boxes: DRIVE, then LABEL"});

} // namespace
