/*
 * Two commands that delete records from a list, one by drive letter and one by disk label. Both
 * hand their work to RunOpenAndAnswer and differ only in the usage text and the maintenance
 * function passed to it. They open the list for writing, with its records sorted.
 */
#include "app/cli/cli_open.h"
#include "maintenance/delete_by_drive.h"
#include "maintenance/delete_by_label.h"

namespace {

constexpr const char* kDriveUsage = "LIST DRIVE";
constexpr const char* kLabelUsage = "LIST LABEL";

int RunDeleteDrive(CliContext& context)
{
    // The 1 stands for the single argument after LIST, so it has to agree with the usage text.
    return RunOpenAndAnswer(context, "delete-drive", kDriveUsage, 1, DeleteByDriveLetter,
                            OpenedTable::SortedRecords, ListUse::Write);
}

int RunDeleteLabel(CliContext& context)
{
    return RunOpenAndAnswer(context, "delete-label", kLabelUsage, 1, DeleteByDiskLabel,
                            OpenedTable::SortedRecords, ListUse::Write);
}

const CliRegistration driveRegistration({"delete-drive", kDriveUsage, RunDeleteDrive,
                                         "Open's file dialog: LIST; the input box: DRIVE"});
const CliRegistration labelRegistration({"delete-label", kLabelUsage, RunDeleteLabel,
                                         "Open's file dialog: LIST; the input box: LABEL"});

} // namespace
