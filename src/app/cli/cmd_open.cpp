/*
 * Opens a list and prints its table, either in the standard layout with the status line or with
 * the columns chosen by --columns. The columns are settled first, because they decide whether
 * opening has to provide tags.
 */
#include "app/cli/cli_columns.h"
#include "app/cli/cli_open.h"
#include "viewing/list_tags.h"

namespace {

constexpr const char* kUsage = "LIST [--columns C,C,...]";

int RunOpen(CliContext& context)
{
    std::vector<ListColumn> columns;
    if (!TakeColumnsOption(context.args, columns) || context.args.size() != 1)
        return CliUsage("open", kUsage);
    context.state.wantsTags = HasTagColumn(columns);
    if (!OpenListArgument(context, context.args.at(0)))
        return CliExitStatus(context.host);
    // A choice equal to the record columns prints just as the plain command does.
    if (columns == RecordColumns())
        PrintTable(context.state, context.host);
    else if (!PrintTableColumns(context, columns))
        return 1;
    return CliExitStatus(context.host);
}

const CliRegistration registration({"open", kUsage, RunOpen, "Open's file dialog: LIST"});

} // namespace
