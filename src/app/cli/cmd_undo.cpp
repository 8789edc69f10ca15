/*
 * Opens a list for writing with its records sorted and undoes its last change. The flag is taken
 * out before the arguments are counted, so just LIST may remain.
 */
#include "app/cli/cli_open.h"
#include "maintenance/undo_last_change.h"

namespace {

constexpr const char* kUsage = "LIST [--yes]";

// --yes answers Yes to the question whether to undo.
int RunUndo(CliContext& context)
{
    const bool yes = TakeFlag(context.args, "--yes");
    if (context.args.size() != 1)
        return CliUsage("undo", kUsage);
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::SortedRecords, ListUse::Write))
        return CliExitStatus(context.host);
    // Queued only after the list is open, so the answer is still there for the undo question.
    if (yes)
        context.host.answers.push_back(Answer::Yes);
    return RunAndPrint(context, UndoLastChange);
}

const CliRegistration registration({"undo", kUsage, RunUndo});

} // namespace
