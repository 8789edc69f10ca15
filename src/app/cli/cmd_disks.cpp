/*
 * Two commands on the disks of a list: one prints a row of cells for each disk, the other saves a
 * note on a disk found by its label. Both check their arguments, open the list with an empty table
 * and read the disk overview from the shared state. A CommandFailure is turned into a message by
 * the same helper.
 */
#include "app/cli/cli_cells.h"
#include "app/cli/cli_open.h"
#include "platform/failure.h"
#include "viewing/disk_overview.h"

namespace {

// An empty cell means that the value is not known; a known 0 is printed as "0".
QString Number(const std::optional<std::int64_t>& value)
{
    return value ? QString::number(*value) : QString();
}

// The database's refusal is told like every message, and the command ends with 1.
bool Refused(CliContext& context, const QString& title, const CommandFailure& failure)
{
    context.host.message(title, failure.message(), Icon::Stop);
    return true;
}

constexpr const char* kDisksUsage = "LIST";

int RunDisks(CliContext& context)
{
    if (context.args.size() != 1)
        return CliUsage("disks", kDisksUsage);
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::Empty))
        return CliExitStatus(context.host);
    std::vector<DiskOverviewRow> rows;
    try {
        rows = ReadDiskOverview(context.state);
    } catch (const CommandFailure& failure) {
        Refused(context, QStringLiteral("Disks"), failure);
        return CliExitStatus(context.host);
    }
    // The headings are printed only after the overview has been read, so a failure leaves no
    // heading without rows. Their order must match that of the cells below.
    PrintCells({"label", "present", "uuid", "fstype", "capacity", "free", "files", "bytes", "added",
                "scanned", "note"});
    for (const DiskOverviewRow& row : rows)
        PrintCells({row.disk.label, row.present ? QStringLiteral("yes") : QStringLiteral("no"), row.disk.uuid,
                    row.disk.fsType, Number(row.disk.capacity), Number(row.disk.free),
                    QString::number(row.totals.files), QString::number(row.totals.bytes), row.disk.added,
                    row.disk.scanned, row.disk.note});
    return CliExitStatus(context.host);
}

constexpr const char* kNoteUsage = "LIST LABEL TEXT";

// The label as the disks list shows it; letter case is ignored when no disk has it exactly.
int RunDiskNote(CliContext& context)
{
    if (context.args.size() != 3)
        return CliUsage("disk-note", kNoteUsage);
    // Opened for writing, unlike in the command above, because the note is stored in the list.
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::Empty, ListUse::Write))
        return CliExitStatus(context.host);
    const QString title = QStringLiteral("Disks");
    const QString& label = context.args.at(1);
    try {
        const std::vector<DiskOverviewRow> rows = ReadDiskOverview(context.state);
        // Points into `rows`, which therefore has to stay alive and unchanged until the note is
        // saved.
        const DiskOverviewRow* found = nullptr;
        for (const DiskOverviewRow& row : rows)
            if (row.disk.label == label)
                found = &row;
        // Runs over the rows again only to fill in for a missing exact match, and keeps the first
        // hit. With disks "Rock" and "ROCK", the label "ROCK" picks the second and "rock" the
        // first.
        for (const DiskOverviewRow& row : rows)
            if (!found && row.disk.label.compare(label, Qt::CaseInsensitive) == 0)
                found = &row;
        // A disk that SaveDiskNote reports as not saved gets the same message as a label that was
        // not found.
        if (!found || !SaveDiskNote(context.state, found->disk.id, context.args.at(2)))
            context.host.message(title, QStringLiteral("The list has no disk \"%1\".").arg(label),
                                 Icon::Exclamation);
    } catch (const CommandFailure& failure) {
        Refused(context, title, failure);
    }
    return CliExitStatus(context.host);
}

const CliRegistration disks({"disks", kDisksUsage, RunDisks});
const CliRegistration diskNote({"disk-note", kNoteUsage, RunDiskNote});

} // namespace
