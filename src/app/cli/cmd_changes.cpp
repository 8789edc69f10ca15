/*
 * Prints one entry of a list's journal: a line with the command and its time, then a line for each
 * file change. The arguments are checked first, then the list is opened with an empty table, since
 * only the journal is read. Failures become messages on the host, whose state gives the exit
 * status.
 */
#include "app/cli/cli_cells.h"
#include "app/cli/cli_open.h"
#include "platform/failure.h"
#include "viewing/disk_overview.h"

namespace {

constexpr const char* kUsage = "LIST [N]";

// An unknown size gives an empty cell, so it stays distinct from a size of 0.
QString Size(const std::optional<std::int64_t>& size)
{
    return size ? QString::number(*size) : QString();
}

int RunChanges(CliContext& context)
{
    if (context.args.isEmpty() || context.args.size() > 2)
        return CliUsage("changes", kUsage);
    // Without N entry 1 is read. "0", "-1" and "2x" all end in the usage text before the list is
    // opened.
    int n = 1;
    if (context.args.size() == 2) {
        bool ok = false;
        n = context.args.at(1).toInt(&ok);
        if (!ok || n < 1)
            return CliUsage("changes", kUsage);
    }
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::Empty))
        return CliExitStatus(context.host);
    const QString title = QStringLiteral("Last Changes");
    try {
        const std::unique_ptr<ListDatabase> db = OpenListJournal(OpenListPair(context.state));
        const std::optional<JournalEntry> entry = ReadJournalEntry(*db, n);
        if (!entry) {
            // An entry number beyond the journal is an ordinary outcome, told as a message rather
            // than thrown.
            context.host.message(title, QStringLiteral("The list's journal holds no change %1.").arg(n),
                                 Icon::Exclamation);
            return CliExitStatus(context.host);
        }
        PrintCells({entry->command, entry->at});
        for (const FileChange& change : entry->changes)
            PrintCells({ChangeKindText(change.kind), change.label, change.directory + change.name,
                        Size(change.oldSize), Size(change.newSize)});
    } catch (const CommandFailure& failure) {
        context.host.message(title, failure.message(), Icon::Stop);
    }
    return CliExitStatus(context.host);
}

const CliRegistration registration({"changes", kUsage, RunChanges});

} // namespace
