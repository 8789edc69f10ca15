/*
 * Two searches of a list, one by name and one by disk label. Each passes its usage text and search
 * function to RunOpenAndAnswer, which does the rest. The table is opened empty, and no write
 * access is asked for.
 */
#include "app/cli/cli_open.h"
#include "viewing/search.h"

namespace {

constexpr const char* kNameUsage = "LIST TEXT";
constexpr const char* kDiskUsage = "LIST LABEL";

// The 1 is the count of arguments after LIST, here the text to search for.
int RunSearchName(CliContext& context)
{
    return RunOpenAndAnswer(context, "search-name", kNameUsage, 1, SearchList, OpenedTable::Empty);
}

int RunSearchDisk(CliContext& context)
{
    return RunOpenAndAnswer(context, "search-disk", kDiskUsage, 1, SearchDisk, OpenedTable::Empty);
}

const CliRegistration nameRegistration({"search-name", kNameUsage, RunSearchName,
                                        "Open's file dialog: LIST; the search box: TEXT"});
const CliRegistration diskRegistration({"search-disk", kDiskUsage, RunSearchDisk,
                                        "Open's file dialog: LIST; the label box: LABEL"});

} // namespace
