#include "app/cli/cli_open.h"
#include "viewing/search.h"

namespace {

constexpr const char* kNameUsage = "LIST TEXT";
constexpr const char* kDiskUsage = "LIST LABEL";

// Open LIST, then run the search with the argument as the input box's answer.
int RunSearch(CliContext& context, const char* name, const char* usage, void (*search)(AppState&, Host&))
{
    if (context.args.size() != 2)
        return CliUsage(name, usage);
    if (!OpenListArgument(context, context.args.at(0), OpenedTable::Empty))
        return CliExitStatus(context.host);
    context.host.inputs.push_back(context.args.at(1));
    search(context.state, context.host);
    PrintTable(context.host);
    return CliExitStatus(context.host);
}

int RunSearchName(CliContext& context)
{
    return RunSearch(context, "search-name", kNameUsage, SearchList);
}

int RunSearchDisk(CliContext& context)
{
    return RunSearch(context, "search-disk", kDiskUsage, SearchDisk);
}

const CliRegistration nameRegistration({"search-name", kNameUsage, RunSearchName});
const CliRegistration diskRegistration({"search-disk", kDiskUsage, RunSearchDisk});

} // namespace
