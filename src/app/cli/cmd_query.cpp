/*
 * Searches a list by field terms and prints the rows found. The terms are parsed here only to
 * learn whether they need tags, which must be known before the list is opened; the search itself
 * receives them again as typed.
 */
#include "app/cli/cli_open.h"
#include "viewing/field_query.h"
#include "viewing/search.h"

namespace {

constexpr const char* kUsage = "LIST TERM...";

// Search List by field terms, one argument a term.
int RunQuery(CliContext& context)
{
    if (context.args.size() < 2)
        return CliUsage("query", kUsage);
    UnreadableTerm unreadable;
    const std::optional<FieldQuery> query = FieldQuery::Parse(context.args.mid(1), unreadable);
    // Terms that cannot be parsed ask for no tags and do not end the command here.
    context.state.wantsTags = query && query->needsTags();
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::Empty))
        return CliExitStatus(context.host);
    SearchFields(context.state, context.host, context.args.mid(1));
    PrintTable(context.state, context.host);
    return CliExitStatus(context.host);
}

const CliRegistration registration({"query", kUsage, RunQuery});

} // namespace
