/*
 * Opens a list, shows its duplicates at the strength given as a number and prints the resulting
 * table. The number is checked before the list is opened, so a wrong one costs no reading.
 */
#include "app/cli/cli_open.h"
#include "viewing/duplicates.h"

namespace {

constexpr const char* kUsage = "LIST 1|2|3|4";

int RunDuplicates(CliContext& context)
{
    if (context.args.size() != 2)
        return CliUsage("duplicates", kUsage);
    bool ok = false;
    const int strength = context.args.at(1).toInt(&ok);
    if (!ok || strength < 1 || strength > 4)
        return CliUsage("duplicates", kUsage);
    // Has to be set before the list is opened, and only strength 4 asks for tags. The range check
    // above also keeps the cast to DuplicateStrength within 1 to 4.
    context.state.wantsTags = strength == 4; // Same Song
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::Empty))
        return CliExitStatus(context.host);
    ShowDuplicates(context.state, context.host, DuplicateStrength(strength));
    PrintTable(context.state, context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"duplicates", kUsage, RunDuplicates,
                                    "Open's file dialog: LIST; the menu item of that strength"});

} // namespace
